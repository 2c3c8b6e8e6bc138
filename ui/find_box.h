#pragma once

#include <QDialog>

class QLineEdit;

namespace kinscope {

class Session;

// Edit > Find: a box that stays open, so Enter again finds the next person with the same text.
// The text is the session's, so the box opens with the last one and F3 goes on with it.
class FindBox : public QDialog
{
    Q_OBJECT

public:
    explicit FindBox(Session& session, QWidget* parent = nullptr);

    // Shows the box with the last text selected, ready to type over.
    void showWithLastText();

private:
    void find(bool backwards);

    Session& m_session;
    QLineEdit* m_text = nullptr;
};

} // namespace kinscope
