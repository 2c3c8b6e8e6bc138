#pragma once

#include <QDialog>

class QLineEdit;

namespace kinscope {

// Edit > Find: a box that stays open, so Enter again finds the next person with the same text.
// It only asks: the window hands the text to the session, which keeps it for F3 and the next
// time the box opens.
class FindBox : public QDialog
{
    Q_OBJECT

public:
    explicit FindBox(QWidget* parent = nullptr);

    // Shows the box with text selected, ready to type over.
    void showWithText(const QString& text);

signals:
    void findRequested(const QString& text, bool backwards);

private:
    void find(bool backwards);

    QLineEdit* m_text = nullptr;
};

} // namespace kinscope
