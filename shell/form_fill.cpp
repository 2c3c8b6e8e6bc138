/*
 * Fills a web search form as a chain of StepQueue steps: a page wait, one write for each FormStep,
 * then a click. Each step calls turn.next to go on or turn.stop to end the chain. A stop that
 * gives a reason reaches the user through failed; one that gives none ends quietly. Asynchronous
 * answers check turn.current, so those arriving after the fill has ended are dropped.
 */
#include "shell/form_fill.h"

#include "shell/browser.h"
#include "shell/web_hosts.h"

namespace kinscope {

namespace {

QString seconds(std::chrono::milliseconds limit)
{
    const auto whole = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
    // The duration is truncated: 1500 ms gives 1 and reads "1 second", and 30000 ms reads "30
    // seconds".
    return whole == 1 ? u"1 second"_qs : QString::number(whole) + u" seconds"_qs;
}

QString noElement(const QString& name)
{
    return u"the page has no element named \u201c"_qs + name + u"\u201d"_qs;
}

const QString kMovedOn = u"another page opened in the browser window"_qs;

} // namespace

FormFill::FormFill(Browser& browser, QObject* parent) : QObject(parent), m_browser(browser)
{
    // Closing the browser window cancels the queue, so no step waits on a window that is gone.
    connect(&m_browser, &Browser::closed, &m_queue, &StepQueue::cancel);
    connect(&m_queue, &StepQueue::finished, this, [this](bool completed, const QString& why) {
        if (completed)
            emit submitted();
        else if (!why.isEmpty())
            emit failed(failure(why));
    });
}

void FormFill::start(const QUrl& page, const std::vector<FormStep>& steps, const QString& submit,
                     std::chrono::milliseconds limit)
{
    // The previous fill ends before anything else, so its late answers find their turns no longer
    // current.
    m_queue.cancel();
    m_page = page;
    // The window is kept so that onForm can tell when the browser has put another window in its
    // place.
    m_window = &m_browser.openWindow();
    m_window->navigate(page);
    m_browser.showWindow();
    addPageWait(limit);
    for (const FormStep& step : steps)
        addWrite(step);
    addClick(submit);
    m_queue.start();
}

void FormFill::cancel()
{
    m_queue.cancel();
}

void FormFill::addPageWait(std::chrono::milliseconds limit)
{
    m_queue.add([this, limit](const StepQueue::Turn& turn) {
        m_browser.waitForPage(this, m_page, limit, [this, turn, limit](PageWait result) {
            // A fill that has ended has nothing to say about its page
            if (!turn.current())
                return;
            switch (result) {
            case PageWait::Loaded:
                // Loaded only says the wait ended on this page; an error page loads too, so
                // loadSucceeded decides.
                if (m_window->loadSucceeded())
                    turn.next();
                else
                    turn.stop(u"the page could not be loaded"_qs);
                break;
            case PageWait::Elsewhere:
                turn.stop(u"the site showed another page ("_qs + m_window->url().toDisplayString() +
                          u")"_qs);
                break;
            case PageWait::Closed:
                // A closed window needs no message, so the stop gives no reason.
                turn.stop();
                break;
            case PageWait::TimedOut:
                turn.stop(u"the page did not finish loading within "_qs + seconds(limit));
                break;
            }
        });
    });
}

bool FormFill::onForm() const
{
    // Each check covers one way the form can slip away: a different window, no window open, a
    // navigation under way, a page not yet loaded, or a redirect to another address.
    return m_browser.window() == m_window && m_browser.isOpen() && !m_browser.pageLoading() &&
           m_window->isLoaded() && sameAddress(m_window->url(), m_page);
}

void FormFill::addWrite(const FormStep& step)
{
    m_queue.add([this, step](const StepQueue::Turn& turn) {
        if (!onForm()) {
            turn.stop(kMovedOn);
            return;
        }
        const auto done = turn.nextOr(noElement(step.element));
        if (step.selectedIndex)
            m_window->setSelectedIndex(step.element, step.value.toInt(), done);
        else
            m_window->setElementValue(step.element, step.value, done);
    });
}

void FormFill::addClick(const QString& submit)
{
    m_queue.add([this, submit](const StepQueue::Turn& turn) {
        if (!onForm()) {
            turn.stop(kMovedOn);
            return;
        }
        m_window->clickElement(submit, [this, turn, submit](bool clicked) {
            if (!turn.current())
                return;
            if (!clicked) {
                turn.stop(noElement(submit));
                return;
            }
            m_browser.showWindow();
            turn.next();
        });
    });
}

QString FormFill::failure(const QString& reason) const
{
    return u"The search form at "_qs + m_page.host() + u" could not be filled: "_qs + reason +
           u". The page stays open in the browser window."_qs;
}

} // namespace kinscope
