/*
 * Shows one FamilyDetailShowing of OrdinanceCommands in three columns whose rows line up: the
 * captions, the GEDCOM file's values and, for a comparison, the record page's values with a check
 * box for each ordinance slot. The constructor builds every label and box once. present() fetches
 * the current showing, renders it, resizes and centres the dialog, and opens it without blocking.
 * Update hands the boxes to takeOver and repaints the file's ordinance values. Whenever the dialog
 * finishes, closeShowing learns whether OK closed it. Rows are matched by position, so the name
 * tables and render's value arrays must keep the same order.
 */
#include "ui/family_detail_dialog.h"

#include "shell/ordinance_commands.h"
#include "shell/qt_ownership.h"
#include "ui/window_title.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kinscope {
namespace {

// The text size the dialog was drawn for; the layouts size everything else from the text.
constexpr int kTextPoints = 8;

// renderOrdinances picks red for slots that isRed reports and black for the rest.
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// The rows of the dialog, top to bottom: the title label and its caption.
constexpr std::pair<const char16_t*, const char16_t*> kTitles[] = {
    {u"lblPersonTitle", u"Person:"},
    {u"lblGenderTitle", u"Gender:"},
    {u"lblFatherTitle", u"Father:"},
    {u"lblMotherTitle", u"Mother:"},
    {u"lblSpouseTitle", u"Spouse:"},
    {u"lblBirthTitle", u"Birth:"},
    {u"lblBirthPlaceTitle", u"Place:"},
    {u"lblChrTitle", u"Christening:"},
    {u"lblChrPlaceTitle", u"Place:"},
    {u"lblMarriageTitle", u"Marriage:"},
    {u"lblMarPlaceTitle", u"Place:"},
    {u"lblDeathTitle", u"Death:"},
    {u"lblDeaPlaceTitle", u"Place:"},
    {u"lblBurialTitle", u"Burial:"},
    {u"lblBurPlaceTitle", u"Place:"},
    {u"lblBaptismTitle", u"Baptism:"},
    {u"lblEndowmentTitle", u"Endowment:"},
    {u"lblSealParentsTitle", u"Seal to Parents:"},
    {u"lblSealSpouseTitle", u"Seal to Spouse:"},
};
// Index of "Marriage:" in kTitles (Person is 0), the row whose value shares its line with the
// MRIN.
constexpr int kMarriageRow = 9;
// Index of "Baptism:" in kTitles and also the number of single-value rows, so the ordinance rows
// come straight after them.
constexpr int kFirstOrdinanceRow = 15;

// The single-value rows of both frames, in row order from the top.
constexpr const char16_t* kGedcomValues[] = {
    u"lblPerson",   u"lblGender",     u"lblFather",      u"lblMother",   u"lblSpouse",
    u"lblBirth",    u"lblBirthPlace", u"lblChristening", u"lblChrPlace", u"lblMarriage",
    u"lblMarPlace", u"lblDeath",      u"lblDeathPlace",  u"lblBurial",   u"lblBurialPlace"};
constexpr const char16_t* kRecordValues[] = {
    u"lblPersonIGI",     u"lblGenderIGI",   u"lblFatherIGI",     u"lblMotherIGI",
    u"lblSpouseIGI",     u"lblBirthIGI",    u"lblBirthPlaceIGI", u"lblChristeningIGI",
    u"lblChrPlaceIGI",   u"lblMarriageIGI", u"lblMarPlaceIGI",   u"lblDeathIGI",
    u"lblDeathPlaceIGI", u"lblBurialIGI",   u"lblBurialPlaceIGI"};

// The ordinance slots' names: the GEDCOM frame's label, the record frame's box and label.
struct OrdinanceNames
{
    const char16_t* shown;
    const char16_t* box;
    const char16_t* page;
};
// Two slots share each ordinance row, so the slots fill rows 15 to 18.
constexpr OrdinanceNames kOrdinanceNames[kOrdinanceSlots] = {
    {u"lblBaptismDate", u"chkBxBapDate", u"lblBaptismDateIGI"},
    {u"lblBaptismTemple", u"chkBxBapTemple", u"lblBaptismTempleIGI"},
    {u"lblEndowmentDate", u"chkBxEndDate", u"lblEndowmentDateIGI"},
    {u"lblEndowmentTemple", u"chkBxEndTemple", u"lblEndowmentTempleIGI"},
    {u"lblSealToParentsDate", u"chkBxSPDate", u"lblSealToParentsDateIGI"},
    {u"lblSealToParentsTemple", u"chkBxSPTemple", u"lblSealToParentsTempleIGI"},
    {u"lblSealToSpouseDate", u"chkBxSSDate", u"lblSealToSpouseDateIGI"},
    {u"lblSealToSpouseTemple", u"chkBxSSTemple", u"lblSealToSpouseTempleIGI"},
};

// The label's text is drawn in the palette's WindowText colour, so changing that one role
// recolours only this label.
void setColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

// CustomizeWindowHint drops the default buttons, so the title bar keeps only the title and the
// close box.
FamilyDetailDialog::FamilyDetailDialog(OrdinanceCommands& commands, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_commands(commands)
{
    setObjectName(u"frmFamilyDetail"_qs);
    setWindowTitle(u"Family Detail"_qs);
    QFont text = font();
    // Set on the dialog, so every child label and box is built at this size.
    text.setPointSize(kTextPoints);
    setFont(text);

    // Three columns whose rows line up: the titles, the file's values and the record page's.
    // Each is its own grid, so the frames can be real group boxes; render() gives every row of
    // the three the same height.
    auto* columns = makeChild<QGridLayout>(this);
    // The dialog takes the layout's size and cannot be resized; present() calls adjustSize after
    // each render.
    columns->setSizeConstraint(QLayout::SetFixedSize);
    auto* titles = makeChild<QWidget>(this);
    m_titles = makeChild<QGridLayout>(titles);
    m_titles->setContentsMargins(0, 0, 0, 0);
    m_gedcomFrame = makeChild<QGroupBox>(this);
    m_gedcomFrame->setObjectName(u"frameGEDCOM"_qs);
    m_gedcomGrid = makeChild<QGridLayout>(m_gedcomFrame);
    m_recordFrame = makeChild<QGroupBox>(this);
    m_recordFrame->setObjectName(u"frameIGI"_qs);
    m_recordGrid = makeChild<QGridLayout>(m_recordFrame);
    // With no spacing, the row heights alone place each row, and alignRows makes them equal across
    // the three grids.
    for (QGridLayout* grid : {m_titles, m_gedcomGrid, m_recordGrid})
        grid->setVerticalSpacing(0);
    // Top-aligned, so all three columns start level even when one is shorter.
    columns->addWidget(titles, 0, 0, Qt::AlignTop);
    columns->addWidget(m_gedcomFrame, 0, 1, Qt::AlignTop);
    columns->addWidget(m_recordFrame, 0, 2, Qt::AlignTop);
    // Empty values must not shrink the frames to nothing.
    const QFontMetrics metrics(text);
    // For example, with an average character width of 6 pixels the frames are at least 168 and 180
    // pixels wide.
    m_gedcomFrame->setMinimumWidth(28 * metrics.averageCharWidth());
    m_recordFrame->setMinimumWidth(30 * metrics.averageCharWidth());
    buildTitles();
    buildGedcomFrame();
    buildRecordFrame();

    m_buttons = makeChild<QWidget>(this);
    auto* buttons = makeChild<QHBoxLayout>(m_buttons);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_ok = makeChild<QPushButton>(u"OK"_qs, m_buttons);
    m_ok->setObjectName(u"cmdOK"_qs);
    m_ok->setDefault(true);
    m_update = makeChild<QPushButton>(u"Update"_qs, m_buttons);
    m_update->setObjectName(u"cmdUpdate"_qs);
    // Not auto-default, so Enter with Update focused still presses OK.
    m_update->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_update);
    buttons->addStretch();
    // The buttons span all three columns of row 1.
    columns->addWidget(m_buttons, 1, 0, 1, 3);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_update, &QPushButton::clicked, this, &FamilyDetailDialog::onUpdate);
    // OK applies what Update took over; the close box applies nothing.
    connect(this, &QDialog::finished, this,
            [this](int result) { m_commands.closeShowing(result == QDialog::Accepted); });
}

QLabel* FamilyDetailDialog::addLabel(QGridLayout* grid, const QString& name, int row, int column,
                                     int columnSpan)
{
    // The parent is the widget the grid lays out, so the label belongs to that frame or column.
    auto* label = makeChild<QLabel>(grid->parentWidget());
    label->setObjectName(name);
    // The values come from the file and from a page of any site: shown as written, never as
    // markup or links.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // A span lets a value take the columns its row does not otherwise use.
    grid->addWidget(label, row, column, 1, columnSpan);
    return label;
}

QCheckBox* FamilyDetailDialog::addBox(QGridLayout* grid, const QString& name, int row, int column)
{
    auto* box = makeChild<QCheckBox>(grid->parentWidget());
    box->setObjectName(name);
    grid->addWidget(box, row, column);
    return box;
}

void FamilyDetailDialog::buildTitles()
{
    int row = 0;
    for (const auto& [name, caption] : kTitles) {
        QLabel* title = addLabel(m_titles, QString::fromUtf16(name), row++, 0, 1);
        title->setText(QString::fromUtf16(caption));
        // Right-aligned, so each caption ends beside its value.
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
}

void FamilyDetailDialog::buildGedcomFrame()
{
    // Columns: the value, then on the marriage row the MRIN's title and value, which the
    // ordinance rows' temples share.
    int row = 0;
    for (const char16_t* name : kGedcomValues) {
        // Row 9 keeps its value to column 0, leaving columns 1 and 2 for the MRIN title and value;
        // every other row spans all three columns.
        const bool marriage = row == kMarriageRow;
        addLabel(m_gedcomGrid, QString::fromUtf16(name), row++, 0, marriage ? 1 : 3);
    }
    addLabel(m_gedcomGrid, u"lblMRINTtitle"_qs, kMarriageRow, 1, 1)->setText(u"MRIN:"_qs);
    addLabel(m_gedcomGrid, u"lblMRIN"_qs, kMarriageRow, 2, 1);
    // Column 2 takes the spare width, so the MRIN and temple values get the extra room.
    m_gedcomGrid->setColumnStretch(2, 1);
    for (int slot = 0; slot < kOrdinanceSlots; ++slot) {
        // For example, slots 4 and 5 both land on row 15 + 2 = 17, the "Seal to Parents:" row.
        const int ordinanceRow = kFirstOrdinanceRow + slot / 2;
        const QString name = QString::fromUtf16(kOrdinanceNames[slot].shown);
        // Slots that isDateSlot picks sit in column 0; the others span columns 1 and 2, under the
        // MRIN.
        m_shown[static_cast<std::size_t>(slot)] =
            isDateSlot(slot) ? addLabel(m_gedcomGrid, name, ordinanceRow, 0, 1)
                             : addLabel(m_gedcomGrid, name, ordinanceRow, 1, 2);
    }
}

void FamilyDetailDialog::buildRecordFrame()
{
    // Columns: the date's box and date, the temple's box and temple.
    int row = 0;
    // Each single value spans all four columns used by the box and value pairs below.
    for (const char16_t* name : kRecordValues)
        addLabel(m_recordGrid, QString::fromUtf16(name), row++, 0, 4);
    for (int slot = 0; slot < kOrdinanceSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        const int ordinanceRow = kFirstOrdinanceRow + slot / 2;
        // Each box sits in column 0 or 2, with its value directly to its right.
        const int column = isDateSlot(slot) ? 0 : 2;
        m_boxes[i] = addBox(m_recordGrid, QString::fromUtf16(kOrdinanceNames[slot].box),
                            ordinanceRow, column);
        m_page[i] = addLabel(m_recordGrid, QString::fromUtf16(kOrdinanceNames[slot].page),
                             ordinanceRow, column + 1, 1);
    }
    // Spare width goes after the temples, keeping each box beside its value.
    m_recordGrid->setColumnStretch(3, 1);
}

void FamilyDetailDialog::alignRows()
{
    // One height for every row of the three columns, the tallest text's, so a name in a
    // script with tall letters cannot push one column's rows below the others'.
    int height = 0;
    // findChildren searches the whole tree, so labels and boxes of all three columns count,
    // including those of a hidden record frame.
    for (const QWidget* widget : findChildren<QWidget*>()) {
        if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QCheckBox*>(widget))
            height = std::max(height, widget->sizeHint().height());
    }
    for (QGridLayout* grid : {m_titles, m_gedcomGrid, m_recordGrid}) {
        for (int row = 0; row < grid->rowCount(); ++row)
            grid->setRowMinimumHeight(row, height);
    }
    // The titles start where the frames' first rows do, below the frames' captions.
    const int top = m_gedcomFrame->contentsMargins().top() + m_gedcomGrid->contentsMargins().top();
    m_titles->setContentsMargins(0, top, 0, 0);
    // The window manager cuts a title that is wider than the window.
    m_buttons->setMinimumWidth(widthForTitle(windowTitle()));
}

void FamilyDetailDialog::present()
{
    const FamilyDetailShowing* showing = m_commands.showing();
    // With no showing, nothing changes and nothing opens.
    if (!showing)
        return;
    // Hidden while the text and size change; open() shows it again.
    hide();
    render(*showing);
    // Shrinks or grows the dialog to fit the new text.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    open();
}

void FamilyDetailDialog::render(const FamilyDetailShowing& showing)
{
    const FamilyDetailGedcom& gedcom = showing.gedcom;
    const bool comparison = showing.comparison();
    setWindowTitle(toUnicode(gedcom.caption));
    m_gedcomFrame->setTitle(toUnicode(gedcom.frameCaption));
    // This order must match kGedcomValues entry for entry, since the loop pairs them by index.
    const Text* values[] = {&gedcom.person,     &gedcom.gender,        &gedcom.father,
                            &gedcom.mother,     &gedcom.spouse,        &gedcom.birth,
                            &gedcom.birthPlace, &gedcom.christening,   &gedcom.christeningPlace,
                            &gedcom.marriage,   &gedcom.marriagePlace, &gedcom.death,
                            &gedcom.deathPlace, &gedcom.burial,        &gedcom.burialPlace};
    for (std::size_t i = 0; i < std::size(values); ++i)
        findChild<QLabel*>(QString::fromUtf16(kGedcomValues[i]))->setText(toUnicode(*values[i]));
    findChild<QLabel*>(u"lblMRIN"_qs)->setText(toUnicode(gedcom.mrin));
    // Outside a comparison the record frame and Update are hidden; their labels keep their old
    // text unseen.
    m_update->setVisible(comparison);
    m_recordFrame->setVisible(comparison);
    if (comparison)
        renderRecord(showing);
    renderOrdinances(showing.ordinances);
    // Run after the text is set, because the row height comes from the labels' new size hints.
    alignRows();
}

void FamilyDetailDialog::renderRecord(const FamilyDetailShowing& showing)
{
    m_recordFrame->setTitle(u"IGI Record"_qs);
    const OrdinancePageRecord& page = showing.page;
    // The gender row repeats the file's gender; the other rows come from the page record, in
    // kRecordValues order.
    const Text* values[] = {&page.PersonName,   &showing.gedcom.gender, &page.FatherName,
                            &page.MotherName,   &page.SpouseName,       &page.BirthDate,
                            &page.BirthPlace,   &page.ChristeningDate,  &page.ChristeningPlace,
                            &page.MarriageDate, &page.MarriagePlace,    &page.DeathDate,
                            &page.DeathPlace,   &page.BurialDate,       &page.BurialPlace};
    for (std::size_t i = 0; i < std::size(values); ++i)
        findChild<QLabel*>(QString::fromUtf16(kRecordValues[i]))->setText(toUnicode(*values[i]));
    const OrdinanceComparison& ordinances = showing.ordinances;
    for (int slot = 0; slot < kOrdinanceSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        m_page[i]->setText(toUnicode(ordinances.page(slot)));
        // The comparison decides both whether each box is ticked and whether the user may change
        // it.
        const CheckBoxState box = ordinances.box(slot);
        m_boxes[i]->setChecked(box.checked);
        m_boxes[i]->setEnabled(box.enabled);
    }
}

void FamilyDetailDialog::renderOrdinances(const OrdinanceComparison& ordinances)
{
    for (int slot = 0; slot < kOrdinanceSlots; ++slot) {
        QLabel* label = m_shown[static_cast<std::size_t>(slot)];
        label->setText(toUnicode(ordinances.shown(slot)));
        // The colour is set on every render, so a slot that is no longer red turns black again.
        setColour(label, ordinances.isRed(slot) ? kRed : kBlack);
    }
}

void FamilyDetailDialog::onUpdate()
{
    // One flag per slot, in slot order, all false until read from the boxes.
    OrdinanceChecks checked{};
    for (std::size_t i = 0; i < checked.size(); ++i)
        checked[i] = m_boxes[i]->isChecked();
    // takeOver may change the showing, so it is fetched again; only the file's ordinance labels
    // are repainted, and the boxes keep the user's ticks.
    m_commands.takeOver(checked);
    if (const FamilyDetailShowing* showing = m_commands.showing())
        renderOrdinances(showing->ordinances);
}

} // namespace kinscope
