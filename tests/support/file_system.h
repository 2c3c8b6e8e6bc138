#pragma once

// File-system situations that tests set up: another user's rights, and named pipes that a
// faulty open would wait on for ever.

#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace kinscope::test {

// The system's words for an error number, in the language of the user's locale, as Kinscope
// passes them on.
inline QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Root writes into any folder; while this lives, a root process acts as an ordinary user.
class OrdinaryUser
{
public:
    OrdinaryUser() : m_root(geteuid() == 0)
    {
        if (m_root && seteuid(kNobody) != 0)
            m_root = false;
    }
    ~OrdinaryUser()
    {
        if (m_root)
            static_cast<void>(seteuid(0));
    }
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_root;
};

// A named pipe with no writer. Opening it for reading the ordinary way waits for a writer that
// never comes; so that such a fault fails a test instead of hanging it, a reader still waiting
// after a few seconds is let through (it reads nothing) and readerWasStuck() says so.
class NamedPipe
{
public:
    explicit NamedPipe(const QString& path) : m_path(QFile::encodeName(path))
    {
        m_made = ::mkfifo(m_path.constData(), 0600) == 0;
        if (m_made)
            m_watch = std::thread([this] { watch(); });
    }
    ~NamedPipe()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        if (m_watch.joinable())
            m_watch.join();
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool made() const { return m_made; }
    bool readerWasStuck() const { return m_stuck; }

private:
    void watch()
    {
        std::unique_lock lock(m_mutex);
        auto wait = std::chrono::seconds(5);
        while (!m_wake.wait_for(lock, wait, [this] { return m_done; })) {
            // Opening the other end lets a waiting reader's open return; this never waits.
            const int fd = ::open(m_path.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            m_stuck = true;
            wait = std::chrono::seconds(1);
        }
    }

    QByteArray m_path;
    bool m_made = false;
    std::atomic<bool> m_stuck = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_watch;
};

} // namespace kinscope::test
