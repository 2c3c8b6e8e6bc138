/*
 * Shows how far a file load has got: a bar with its percent figure, four count labels and a Cancel
 * button. showProgress replaces the title with the stage's caption and sets every figure from the
 * LoadProgress it is given. reject is reached by Cancel and by Qt's own ways out; it emits
 * cancelRequested before hiding. The window is sized once, from its layout, and centred on its
 * screen.
 */
#include "ui/progress_window.h"

#include "shell/qt_ownership.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace kinscope {

namespace {

// A stage value outside the three cases falls through to an empty caption.
QString caption(ReadStage stage)
{
    switch (stage) {
    case ReadStage::Reading:
        return u"Reading GEDCOM File"_qs;
    case ReadStage::MarriageLinkages:
        return u"Processing Marriage Linkages"_qs;
    case ReadStage::ParentLinkages:
        return u"Processing Parent Linkages"_qs;
    }
    return {};
}

} // namespace

// addValue is called in the initializer list; it only needs the QDialog base, which is already
// built by then.
ProgressWindow::ProgressWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_bar(makeChild<QProgressBar>(this)), m_percent(makeChild<QLabel>(u"0%"_qs, this)),
      m_fileSize(addValue(u"lblFileSize"_qs)), m_lines(addValue(u"lblLineCount"_qs)),
      m_individuals(addValue(u"lblInidividuals"_qs)), m_marriages(addValue(u"lblMarriages"_qs))
{
    setObjectName(u"frmProgressBar"_qs);
    setWindowTitle(u"Reading GEDCOM File"_qs);

    m_bar->setObjectName(u"ProgressBar1"_qs);
    // The range 0–100 matches the percent the labels carry, so a value such as 42 fills 42% of the
    // bar.
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setMinimumWidth(320);
    m_percent->setObjectName(u"txtPercent"_qs);
    m_percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserved at the width of "100%", so the label does not shift as the digits grow.
    m_percent->setMinimumWidth(m_percent->fontMetrics().horizontalAdvance(u"100%"_qs));

    auto* cancel = makeChild<QPushButton>(u"Cancel"_qs, this);
    cancel->setObjectName(u"Command1"_qs);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &ProgressWindow::reject);

    auto* bar = makeChild<QHBoxLayout>();
    bar->addWidget(m_bar, 1);
    bar->addWidget(m_percent);

    auto* counts = makeChild<QGridLayout>();
    // Column 2 stays empty and acts as a 24-pixel gap between the two pairs of counts.
    counts->setColumnMinimumWidth(2, 24);
    counts->addWidget(makeChild<QLabel>(u"File Size:"_qs, this), 0, 0);
    counts->addWidget(m_fileSize, 0, 1);
    counts->addWidget(makeChild<QLabel>(u"Lines:"_qs, this), 0, 3);
    counts->addWidget(m_lines, 0, 4);
    counts->addWidget(makeChild<QLabel>(u"Individuals:"_qs, this), 1, 0);
    counts->addWidget(m_individuals, 1, 1);
    counts->addWidget(makeChild<QLabel>(u"Marriages:"_qs, this), 1, 3);
    counts->addWidget(m_marriages, 1, 4);

    auto* buttons = makeChild<QHBoxLayout>();
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* layout = makeChild<QVBoxLayout>(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(bar);
    layout->addLayout(counts);
    layout->addLayout(buttons);

    adjustSize();
    // Centres the window on the available area of the screen it is on, using the size that
    // adjustSize just settled.
    move(screen()->availableGeometry().center() - rect().center());
}

QLabel* ProgressWindow::addValue(const QString& name)
{
    auto* label = makeChild<QLabel>(this);
    label->setObjectName(name);
    // Wide enough for the largest counts, so the window keeps its size while they grow.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(u"500000/500000"_qs));
    return label;
}

void ProgressWindow::showProgress(const LoadProgress& progress)
{
    setWindowTitle(caption(progress.stage));
    const ProgressLabels& labels = progress.labels;
    // Shows 0 when the percent is not yet known.
    const int percent = labels.percent.value_or(0);
    m_bar->setValue(percent);
    m_percent->setText(QString::number(percent) + u'%');
    m_fileSize->setText(labels.fileSize);
    m_lines->setText(labels.lines);
    m_individuals->setText(labels.individuals);
    m_marriages->setText(labels.marriages);
}

// Escape and closing the window end up here too, so every way out is a cancel.
void ProgressWindow::reject()
{
    emit cancelRequested();
    QDialog::reject();
}

} // namespace kinscope
