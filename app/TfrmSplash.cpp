/*
 * Builds a frameless modal dialog that shows the product name, file version, memory figures and a
 * disclaimer, and takes the user's answer as a result code. The constructor creates the widgets,
 * puts in the built-in disclaimer and then tries to replace it with the text of a warning file.
 * The memory figures are left blank until a show event, which fills them through FormShow. Both
 * buttons and reject() end in done(), so the caller tells the outcomes apart by ACCEPT and
 * DISAGREE.
 */
#include "app/TfrmSplash.h"

#include "app/MemoryStatus.h"
#include "os/TVersionInfo.h"
#include "ui/ColorConversion.h"
#include "ui/RtfReader.h"
#include "ui/UiText.h"
#include "ui/widgets/FocusMark.h"
#include "ui/widgets/KeyboardButton.h"

#include <QCoreApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Colours at the top left and bottom right corners of the background. They are plain integers that
// paintEvent converts with toQColor.
const int GRADIENT_FROM = 9461827;
const int GRADIENT_TO = 5712398;

// Changes only the text colour, in a copy of the label's palette, so the label stays readable on
// the painted gradient.
QLabel* whiteLabel(QWidget* parentP, const QString& textP = QString())
{
    auto* label = new QLabel(textP, parentP);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

QPushButton* shapeButton(QWidget* parentP, const QString& textP)
{
    auto* button = new QPushButton(textP, parentP);
    button->setMinimumSize(100, 25);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { font-weight: bold; color: #1f3a5f; background: #f4f6f9; border: 1px solid #c9d3df;"
        " border-radius: 12px; padding: 3px 14px; }"
        "QPushButton:hover { background: #ffffff; }"
        "QPushButton:pressed { background: #d8e2ee; }"));
    keyboardButton(*button);
    return button;
}

// The built-in disclaimer, one paragraph a line.
QString builtInDisclaimer()
{
    QString html;
    for (const QString& paragraph : uiText(TextId::DISCLAIMER).split('\n')) {
        // Escaping keeps characters such as < and & in the text from being read as markup. The two
        // lines "a" and "b < c" become <p>a</p><p>b &lt; c</p>.
        html += QStringLiteral("<p>") + paragraph.toHtmlEscaped() + QStringLiteral("</p>");
    }
    return html;
}

} // namespace

// Each child widget gets the dialog as its parent, so Qt deletes it together with the dialog.
TfrmSplash::TfrmSplash(QWidget* ownerP)
    : QDialog(ownerP, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      labelAppName(whiteLabel(this, QStringLiteral("Halvex Fathomix"))), labelAppVer(whiteLabel(this)),
      labelMemoryAvailiable(whiteLabel(this, uiText(TextId::MEMORY_AVAILABLE))),
      labelMemoryAvailiableVal(whiteLabel(this)),
      labelMemoryInUse(whiteLabel(this, uiText(TextId::MEMORY_IN_USE))),
      labelMemoryInUseVal(whiteLabel(this)), richeditWarning(new QTextEdit(this)),
      buttonDisagree(shapeButton(this, uiText(TextId::DISAGREE))),
      buttonAccept(shapeButton(this, uiText(TextId::ACCEPT)))
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(640, 347);
    setModal(true);

    QFont nameFont = labelAppName->font();
    nameFont.setPixelSize(27);
    labelAppName->setFont(nameFont);
    QFont versionFont = labelAppVer->font();
    versionFont.setBold(true);
    labelAppVer->setFont(versionFont);
    labelMemoryAvailiableVal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labelMemoryInUseVal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    richeditWarning->setReadOnly(true);
    richeditWarning->setFrameShape(QFrame::NoFrame);
    // The width is the dialog's 640 less the 20 pixel margins on both sides, so a change to one of
    // these numbers needs the others changed too.
    richeditWarning->setFixedSize(600, 180);
    richeditWarning->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    richeditWarning->setStyleSheet(QStringLiteral("QTextEdit { background: white; }"));
    // The arrow keys scroll the text: a Tab stop, and one that shows it has the focus.
    FocusMark::attach(*richeditWarning);
    // Set before the warning file is tried, so that a disclaimer is there whenever the file can't
    // be used.
    richeditWarning->setHtml(builtInDisclaimer());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 18);
    auto* top = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->addWidget(labelAppName);
    names->addWidget(labelAppVer);
    top->addLayout(names);
    top->addStretch(1);
    auto* memory = new QGridLayout;
    memory->setHorizontalSpacing(12);
    memory->addWidget(labelMemoryAvailiable, 0, 0);
    memory->addWidget(labelMemoryAvailiableVal, 0, 1);
    memory->addWidget(labelMemoryInUse, 1, 0);
    memory->addWidget(labelMemoryInUseVal, 1, 1);
    top->addLayout(memory);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(richeditWarning, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(buttonDisagree);
    buttons->addSpacing(10);
    buttons->addWidget(buttonAccept);
    layout->addLayout(buttons);

    connect(buttonAccept, &QPushButton::clicked, this, &TfrmSplash::buttonAcceptClick);
    connect(buttonDisagree, &QPushButton::clicked, this, &TfrmSplash::buttonDisagreeClick);

    const Halvex::Os::TVersionInfo version(QCoreApplication::applicationFilePath().toStdString());
    labelAppVer->setText(QString::fromStdString(version.getFileVersion()));

    QFile warning(getWarningFileName());
    // The file must open and be no larger than the limit, or the built-in text stays.
    if (!getWarningFileName().isEmpty() && warning.open(QIODevice::ReadOnly) &&
        warning.size() <= RtfReader::MAX_SIZE) {
        // Asks for at most one byte over the limit, which bounds the read even if the file grows
        // after the size check. When the reader returns no document, the built-in text stays.
        if (const auto document = RtfReader::read(warning.read(RtfReader::MAX_SIZE + 1))) {
            richeditWarning->setHtml(document->toHtml());
        }
    }
    // This applies to the whole application: from here on, Qt facilities that use the application
    // name, such as QStandardPaths, see this one.
    QCoreApplication::setApplicationName(QStringLiteral("Fathomix"));
}

const QString& TfrmSplash::getWarningFileName()
{
    // Looked up at the first call and kept, so the returned reference stays valid and later calls
    // give the same name.
    static const QString name = uiText(TextId::WARNING_FILE);
    return name;
}

void TfrmSplash::buttonAcceptClick()
{
    done(ACCEPT);
}

void TfrmSplash::buttonDisagreeClick()
{
    done(DISAGREE);
}

// QDialog calls this for the Escape key. The override makes that count as disagreeing instead of
// ending with QDialog's own Rejected code.
void TfrmSplash::reject()
{
    done(DISAGREE);
}

void TfrmSplash::FormShow()
{
    const MemoryStatus status = MemoryStatus::read();
    labelMemoryAvailiableVal->setText(MemoryStatus::formatTotal(status.totalBytes, QLocale()));
    labelMemoryInUseVal->setText(MemoryStatus::formatLoad(status.loadPercent));
}

void TfrmSplash::showEvent(QShowEvent* eventP)
{
    // The figures are read again at each show event, before the base class handles it, so a dialog
    // shown a second time doesn't keep old values.
    FormShow();
    QDialog::showEvent(eventP);
}

void TfrmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The gradient runs along the diagonal of the current rectangle and fills all of it, behind
    // the child widgets.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0, Halvex::Adapters::toQColor(GRADIENT_FROM));
    gradient.setColorAt(1, Halvex::Adapters::toQColor(GRADIENT_TO));
    painter.fillRect(rect(), gradient);
}
