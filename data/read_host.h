#pragma once

#include <QString>

#include <optional>

namespace kinscope {

// What the progress window shows while a file is read and linked. Only the values given
// change; a null text leaves its label as it is.
struct ProgressLabels
{
    std::optional<int> percent; // the bar, and the percentage label as percent + "%"
    QString fileSize;           // "123KB"
    QString lines;              // "n/U", or U alone
    QString individuals;        // N, or "i/N" during the linkages
    QString marriages;          // M
};

// The window that hosts a load: its status line, its progress window and the question about
// large files. The progress window's caption doubles as the cancel signal, as the user's Cancel
// sets it to "Cancelled"; setting another caption withdraws the request.
class ReadHost
{
public:
    virtual ~ReadHost() = default;

    // Asked before a large file is read; false declines the load.
    virtual bool continueLargeFile(const QString& title, const QString& text) = 0;
    // Shows the progress window; whoever started the load hides it when the load is over.
    virtual void showProgressWindow() = 0;
    // Status bar panel 1.
    virtual void setStatus(const QString& text) = 0;
    virtual void setCaption(const QString& text) = 0;
    virtual void showProgress(const ProgressLabels& labels) = 0;
    // Gives pending window events a turn, which is how a Cancel is heard.
    virtual void yieldToEvents() = 0;
    virtual bool cancelled() const = 0;
};

// For loads without a window: every large file is read and nothing is ever cancelled.
class SilentReadHost : public ReadHost
{
public:
    bool continueLargeFile(const QString&, const QString&) override { return true; }
    void showProgressWindow() override {}
    void setStatus(const QString&) override {}
    void setCaption(const QString&) override {}
    void showProgress(const ProgressLabels&) override {}
    void yieldToEvents() override {}
    bool cancelled() const override { return false; }
};

} // namespace kinscope
