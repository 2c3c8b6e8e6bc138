#pragma once

// Filling a site's search form in the browser window: the page opened and waited for, each
// value written into its element, the submit button clicked. Every wait is bounded and driven
// by the browser's answers; the user's commands run between the steps.

#include "search/address_set.h"
#include "shell/step_queue.h"

#include <QObject>
#include <QUrl>

#include <chrono>
#include <vector>

namespace kinscope {

class Browser;
class BrowserWindow;

class FormFill : public QObject
{
    Q_OBJECT

public:
    explicit FormFill(Browser& browser, QObject* parent = nullptr);

    // Opens page and, once it has loaded within limit, writes the steps into its elements in
    // order and clicks submit. A fill under way ends first, without a word; so does this one
    // when the browser window closes.
    void start(const QUrl& page, const std::vector<FormStep>& steps, const QString& submit,
               std::chrono::milliseconds limit);
    void cancel();
    bool running() const { return m_queue.running(); }

signals:
    // The form could not be filled; why says so in a sentence for the user. The page stays.
    void failed(const QString& why);
    void submitted();

private:
    void addPageWait(std::chrono::milliseconds limit);
    void addWrite(const FormStep& step);
    void addClick(const QString& submit);
    // The window still shows the form's page, loaded: the only page the values may go into.
    bool onForm() const;
    QString failure(const QString& reason) const;

    Browser& m_browser;
    StepQueue m_queue;
    BrowserWindow* m_window = nullptr;
    QUrl m_page;
};

} // namespace kinscope
