#pragma once

// Qt's object tree owns what is put into it: a widget, layout or action made with a parent, or
// handed to a layout or a tool bar that adopts it, is deleted with its parent; a window that
// deletes itself on close owns itself. clang-tidy's
// owning-memory check cannot see that ownership, so the windows make such objects here, the one
// place that says `new` for them; an object with no owner in the tree belongs in a smart
// pointer instead.

#include <utility>

namespace kinscope {

template <class T, class... Args> T* makeChild(Args&&... args)
{
    // The parent in args, or the layout or tool bar it is put into, deletes it.
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory)
    return new T(std::forward<Args>(args)...);
}

} // namespace kinscope
