/*
 * Builds the Search Options dialog: region and year range lists, the Auto and Manual Select marks,
 * a group box with the two address-set marks, and the OK, Cancel and Reset buttons. The dialog
 * keeps no options of its own. load fills the lists and shows the choice made from the
 * SearchOptions it is given, and choice() and addressSet() read the widgets back. OK emits both
 * results and then closes, while Cancel closes and emits nothing. Reset and Esc only change what
 * is shown.
 */
#include "ui/options_dialog.h"

#include "shell/qt_ownership.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinscope {
namespace {

// Sets the object name and returns the same widget, so a member can be made and named inside its
// initializer.
template <typename Widget> Widget* named(Widget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// An option mark with its text on a label of its own beside it.
QHBoxLayout* optionRow(QRadioButton* option, QLabel* label)
{
    // Ties the label to the mark as its buddy, then lines the two up with a stretch after them so
    // they keep to the left of their cell.
    label->setBuddy(option);
    // Made without a parent; the grid's addLayout takes it in.
    auto* row = makeChild<QHBoxLayout>();
    row->addWidget(option);
    row->addWidget(label);
    row->addStretch();
    return row;
}

} // namespace

// The region and year lists and the Auto and Manual marks are children of the dialog itself. The
// two address marks start with no parent until the group box's layout adopts them, so the two
// pairs of marks are never one exclusive group.
OptionsDialog::OptionsDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      m_region(named(makeChild<QComboBox>(this), u"Combo1"_qs)),
      m_yearRange(named(makeChild<QComboBox>(this), u"Combo2"_qs)),
      m_auto(named(makeChild<QRadioButton>(this), u"Option1(0)"_qs)),
      m_manual(named(makeChild<QRadioButton>(this), u"Option1(1)"_qs)),
      m_currentSites(named(makeChild<QRadioButton>(u"&Current sites"_qs), u"optCurrentSites"_qs)),
      m_classic(named(makeChild<QRadioButton>(u"C&lassic (2005) addresses"_qs), u"optClassic"_qs)),
      m_reset(named(makeChild<QPushButton>(u"Reset"_qs, this), u"cmdReset"_qs))
{
    setObjectName(u"frmOptions"_qs);
    setWindowTitle(u"Search Options"_qs);
    // Shown while the region list has no current item.
    m_region->setPlaceholderText(toUnicode(kNoRegionSelected));
    // The default before load shows anything; m_manual stays unchecked until display sets it.
    m_auto->setChecked(true);

    auto* ok = named(makeChild<QPushButton>(u"OK"_qs, this), u"cmdOK"_qs);
    auto* cancel = named(makeChild<QPushButton>(u"Cancel"_qs, this), u"cmdCancel"_qs);
    // With no button auto-default and none set as default, Enter presses none of them.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    m_reset->setAutoDefault(false);

    // Three columns, with captions in row 0 and controls in row 1: the region list, the Auto and
    // Manual rows, and the year range list.
    auto* grid = makeChild<QGridLayout>();
    grid->addWidget(
        named(makeChild<QLabel>(u"Select IGI Region To Search"_qs, this), u"lblRegion"_qs), 0, 0);
    grid->addWidget(m_region, 1, 0);
    grid->addLayout(
        optionRow(m_auto, named(makeChild<QLabel>(u"Auto Select"_qs, this), u"lblAuto"_qs)), 0, 1);
    grid->addLayout(
        optionRow(m_manual, named(makeChild<QLabel>(u"Manual Select"_qs, this), u"lblManual"_qs)),
        1, 1);
    grid->addWidget(named(makeChild<QLabel>(u"Select Year Range"_qs, this), u"lblYearRange"_qs), 0,
                    2);
    grid->addWidget(m_yearRange, 1, 2);
    // A group of its own, so that its options do not take turns with Auto and Manual Select.
    auto* addresses =
        named(makeChild<QGroupBox>(u"Search Addresses"_qs, this), u"fraSearchAddresses"_qs);
    // Giving the group box as parent makes this its layout, and the box becomes the parent of both
    // address marks.
    auto* addressRow = makeChild<QHBoxLayout>(addresses);
    addressRow->addWidget(m_currentSites);
    addressRow->addWidget(m_classic);
    addressRow->addStretch();
    m_currentSites->setToolTip(u"Search today's sites, with Kinscope's addresses and your own"_qs);
    m_classic->setToolTip(u"The addresses of the sites as they were in 2005, kept for reference; "
                          u"most sites no longer answer them"_qs);
    // Current sites is the default until showAddressSet is called.
    m_currentSites->setChecked(true);
    auto* buttons = makeChild<QHBoxLayout>();
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    auto* layout = makeChild<QVBoxLayout>(this);
    layout->addLayout(grid);
    layout->addWidget(addresses);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok, &QPushButton::clicked, this, &OptionsDialog::onOk);
    // Closes without emitting, so the controller keeps the options it had.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Shows a reset default choice and the current sites. Nothing is emitted, so the reset takes
    // effect only if OK follows.
    connect(m_reset, &QPushButton::clicked, this, [this] {
        OptionsDialogChoice start;
        start.reset();
        display(start);
        showAddressSet(AddressSet::Current);
    });
}

void OptionsDialog::load(const SearchOptions& options)
{
    // Clearing first keeps repeated openings from adding the texts twice.
    m_region->clear();
    for (const TextView text : kRegionListTexts)
        m_region->addItem(toUnicode(text));
    m_yearRange->clear();
    for (const TextView text : kYearRangeTexts)
        m_yearRange->addItem(toUnicode(text));
    // Runs after the lists are filled, so the choice's indexes land on their items.
    display(OptionsDialogChoice::load(options));
}

void OptionsDialog::display(const OptionsDialogChoice& choice)
{
    // Both marks are set explicitly, so exactly one of Auto and Manual ends up checked.
    m_region->setCurrentIndex(choice.regionIndex);
    m_yearRange->setCurrentIndex(choice.yearRangeIndex);
    m_auto->setChecked(choice.autoSelect);
    m_manual->setChecked(!choice.autoSelect);
}

OptionsDialogChoice OptionsDialog::choice() const
{
    // currentIndex is -1 for a list with no current item, and that is what the choice then holds.
    return {m_region->currentIndex(), m_yearRange->currentIndex(), m_auto->isChecked()};
}

void OptionsDialog::showAddressSet(AddressSet set)
{
    m_currentSites->setChecked(set == AddressSet::Current);
    m_classic->setChecked(set == AddressSet::Classic);
}

AddressSet OptionsDialog::addressSet() const
{
    // Anything other than a checked Classic mark reads as the current sites.
    return m_classic->isChecked() ? AddressSet::Classic : AddressSet::Current;
}

void OptionsDialog::onOk()
{
    // The options are emitted before the address set, and only then is the dialog hidden.
    emit optionsAccepted(choice().accept());
    emit addressSetAccepted(addressSet());
    accept();
}

void OptionsDialog::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc is turned into Reset. Esc with a modifier, and every other key, goes to
    // QDialog as usual.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_reset->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kinscope
