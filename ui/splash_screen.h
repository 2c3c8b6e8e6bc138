#pragma once

#include <QFrame>
#include <QIcon>

namespace kinscope {

// The window shown while the main window is built: the logo, the product name, the platform
// and the version. It never takes a place in the task bar.
class SplashScreen : public QFrame
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Lets pending events run for the given number of seconds, or until the user clicks the
    // splash screen or presses a key.
    void showFor(int seconds);

signals:
    void dismissed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Lets pending events run until the given number of seconds has passed.
void Delay(int seconds);

// Kinscope's logo, as the windows' icon: the picture installed in the desktop's icon theme.
QIcon applicationIcon();

} // namespace kinscope
