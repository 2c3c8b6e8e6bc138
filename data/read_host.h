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

    // labels laid over this: the values labels gives replace those here.
    void merge(const ProgressLabels& labels)
    {
        if (labels.percent)
            percent = labels.percent;
        for (auto field : {&ProgressLabels::fileSize, &ProgressLabels::lines,
                           &ProgressLabels::individuals, &ProgressLabels::marriages}) {
            if (!(labels.*field).isNull())
                this->*field = labels.*field;
        }
    }
};

// The three stages of a load, each with its own progress caption and status text.
enum class ReadStage
{
    Reading,
    MarriageLinkages,
    ParentLinkages,
};

// Whoever runs a load: it hears the load's progress and can ask it to stop. A load may run on a
// thread of its own, so an implementation must take these calls from any thread.
class ReadHost
{
public:
    virtual ~ReadHost() = default;

    virtual void enterStage(ReadStage stage) = 0;
    virtual void showProgress(const ProgressLabels& labels) = 0;
    // Asked at every progress step; true ends the load as soon as it can.
    virtual bool cancelled() const = 0;
};

// For loads that nobody watches: no progress, never cancelled.
class SilentReadHost : public ReadHost
{
public:
    void enterStage(ReadStage) override {}
    void showProgress(const ProgressLabels&) override {}
    bool cancelled() const override { return false; }
};

} // namespace kinscope
