#pragma once

#include <QFrame>

namespace kinscope {

// The window shown while the main window is built: the logo, the product name, the platform
// and the version. It never takes a place in the task bar.
class SplashScreen : public QFrame
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);
};

// Lets pending events run until the given number of seconds has passed.
void Delay(int seconds);

} // namespace kinscope
