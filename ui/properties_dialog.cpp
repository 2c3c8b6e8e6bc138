/*
 * Lays out the File Properties dialog: two columns of file values, a submitter area beside a third
 * column, and a centred OK button. The builders run once, from the constructor, and keep each
 * value label in a member. setProperties then only replaces texts. setSubmitterLines refills the
 * list and picks which page of the submitter stack shows. Every value is a plain-text label that
 * can be selected with the mouse.
 */
#include "ui/properties_dialog.h"

#include "shell/qt_ownership.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kinscope {

// A title bar with only a close button.
PropertiesDialog::PropertiesDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(u"frmProperties"_qs);
    setWindowTitle(u"File Properties"_qs);

    auto* ok = makeChild<QPushButton>(u"OK"_qs, this);
    ok->setObjectName(u"OKButton"_qs);
    // Being the default button, OK is pressed by Enter.
    ok->setDefault(true);
    auto* buttons = makeChild<QDialogButtonBox>(this);
    buttons->addButton(ok, QDialogButtonBox::AcceptRole);
    buttons->setCenterButtons(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = makeChild<QVBoxLayout>(this);
    // The dialog keeps its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(topBlock());
    layout->addWidget(rule());
    layout->addLayout(middleBlock());
    layout->addWidget(rule());
    layout->addWidget(buttons);
}

// Makes a value label and its caption, adds them as one form row, and returns the value label so
// the caller can keep it as a member.
QLabel* PropertiesDialog::addRow(QFormLayout* form, const QString& caption, const QString& name)
{
    auto* value = makeChild<QLabel>(this);
    value->setObjectName(name);
    // File values are shown as they are, never as markup.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(makeChild<QLabel>(caption, this), value);
    return value;
}

// The left column takes the spare width (stretch 1), and 24 pixels separate it from the right
// column.
QLayout* PropertiesDialog::topBlock()
{
    auto* left = makeChild<QFormLayout>();
    m_location = addRow(left, u"Filename:"_qs, u"lblLocationStr"_qs);
    m_size = addRow(left, u"Size:"_qs, u"lblSizeStr"_qs);
    m_date = addRow(left, u"Date:"_qs, u"lblDateStr"_qs);
    auto* right = makeChild<QFormLayout>();
    m_version = addRow(right, u"GEDCOM Version: "_qs, u"lblGEDCOMStr"_qs);
    m_characterSet = addRow(right, u"Character Set:"_qs, u"lblCharSet"_qs);

    auto* block = makeChild<QHBoxLayout>();
    block->addLayout(left, 1);
    block->addSpacing(24);
    block->addLayout(right);
    return block;
}

QLayout* PropertiesDialog::middleBlock()
{
    auto* right = makeChild<QFormLayout>();
    m_source = addRow(right, u"Source:"_qs, u"lblSourceStr"_qs);
    m_destination = addRow(right, u"Destination:"_qs, u"lblDestStr"_qs);
    m_individuals = addRow(right, u"Individuals:"_qs, u"lblIndividualsCount"_qs);
    m_marriages = addRow(right, u"Marriages:"_qs, u"lblMarriagesCount"_qs);

    auto* block = makeChild<QHBoxLayout>();
    block->addWidget(submitterBlock(), 1);
    block->addSpacing(24);
    block->addLayout(right);
    return block;
}

// Two pages share one stack: a label shown when there are no submitter lines, and a list shown
// when there are.
QWidget* PropertiesDialog::submitterBlock()
{
    m_noSubmitter = makeChild<QLabel>(u"No Information Provided"_qs, this);
    m_noSubmitter->setObjectName(u"lblSubmitterInfo"_qs);
    m_noSubmitter->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_submitterLines = makeChild<QListWidget>(this);
    m_submitterLines->setObjectName(u"lstSubmitterDetail"_qs);
    // The list takes no selection and no focus. Its base colour is set to the button colour, so it
    // reads as shown text rather than an entry field.
    m_submitterLines->setSelectionMode(QAbstractItemView::NoSelection);
    m_submitterLines->setFocusPolicy(Qt::NoFocus);
    QPalette grey = m_submitterLines->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Button));
    m_submitterLines->setPalette(grey);

    // A stack keeps the dialog the same size whichever of the two shows.
    m_submitter = makeChild<QStackedWidget>(this);
    m_submitter->addWidget(m_noSubmitter);
    m_submitter->addWidget(m_submitterLines);
    // 300 pixels wide and six text lines high, plus 8 pixels.
    m_submitter->setFixedSize(300, 6 * fontMetrics().height() + 8);

    auto* block = makeChild<QWidget>(this);
    auto* layout = makeChild<QVBoxLayout>(block);
    // No margins, so the caption and the stack line up with the form rows beside them.
    layout->setContentsMargins({});
    layout->addWidget(makeChild<QLabel>(u"Submitter Information:"_qs, block));
    layout->addWidget(m_submitter);
    return block;
}

QWidget* PropertiesDialog::rule()
{
    auto* line = makeChild<QFrame>(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void PropertiesDialog::setProperties(const FileProperties& properties)
{
    m_location->setText(properties.location);
    m_size->setText(properties.size);
    m_date->setText(properties.date);
    m_version->setText(properties.version);
    m_characterSet->setText(properties.characterSet);
    m_source->setText(properties.source);
    m_destination->setText(properties.destination);
    m_individuals->setText(properties.individuals);
    m_marriages->setText(properties.marriages);
    setSubmitterLines(properties.submitterLines);
}

void PropertiesDialog::setSubmitterLines(const QStringList& lines)
{
    // Clearing first replaces the lines of an earlier read. An empty list then shows the
    // placeholder page instead.
    m_submitterLines->clear();
    m_submitterLines->addItems(lines);
    if (lines.isEmpty())
        m_submitter->setCurrentWidget(m_noSubmitter);
    else
        m_submitter->setCurrentWidget(m_submitterLines);
}

} // namespace kinscope
