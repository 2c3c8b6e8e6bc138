#pragma once

#include <QFrame>
#include <QIcon>
#include <QTimer>

#include <chrono>

namespace kinscope {

// The window shown while the main window is built: the logo, the product name, the platform
// and the version. It never takes a place in the task bar.
class SplashScreen : public QFrame
{
    Q_OBJECT

public:
    explicit SplashScreen(QWidget* parent = nullptr);

    // Closes once duration has passed, or as soon as the user clicks the splash screen or
    // presses a key; finished follows, once.
    void closeAfter(std::chrono::milliseconds duration);

signals:
    // The splash screen has been painted: it is on screen.
    void painted();
    void dismissed();
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void finish();

    QTimer* m_timer;
    bool m_painted = false;
    bool m_finished = false;
};

// Kinscope's logo, as the windows' icon: the picture installed in the desktop's icon theme.
QIcon applicationIcon();

} // namespace kinscope
