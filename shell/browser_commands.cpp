/*
 * Carries out the commands that open pages or programs: it owns the Browser and the sign-on
 * helper, and opens help, the web page, a genealogy program, a system information viewer and the
 * system browser. While m_holding is set, sign-on steps are queued in m_held, and releaseBrowser
 * later runs them in the order they were asked. applySplit records the window's place even while
 * holding, so a queued sign-on page opens where the split puts it. The settings supply the
 * start-up sign-on flag, the genealogy command and the host that both Kinscope addresses are built
 * on.
 */
#include "shell/browser_commands.h"

#include "shell/data_files.h"
#include "shell/document.h"
#include "shell/prompts.h"
#include "shell/settings_store.h"
#include "shell/split_screen.h"
#include "shell/version_check.h"
#include "shell/web_hosts.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kinscope {

// Tries the viewers in this fixed order, and the first one found on searchPaths wins, returned
// with the full path that was found. With none found, the result is nullopt.
std::optional<SystemInfoViewer> findSystemInfoViewer(const QStringList& searchPaths)
{
    const SystemInfoViewer viewers[] = {
        {u"hardinfo"_qs, {}},
        {u"kinfocenter"_qs, {}},
        {u"gnome-control-center"_qs, {u"info-overview"_qs}},
    };
    for (const SystemInfoViewer& viewer : viewers) {
        const QString found = QStandardPaths::findExecutable(viewer.program, searchPaths);
        if (!found.isEmpty())
            return SystemInfoViewer{found, viewer.arguments};
    }
    return std::nullopt;
}

Text rinOf(const Document& document, int person)
{
    // person is a one-based grid number, so the check comes before indexing IndividualID; a
    // non-individual gives empty text.
    if (!document.grid().isIndividual(person))
        return {};
    // IndividualID of individual k is stored at k - 1
    return rinFromIdentifier(document.tables().individuals.IndividualID[person - 1]);
}

BrowserCommands::BrowserCommands(WebServices services, std::function<Text()> highlightedRin,
                                 QString programFolder, SignOnPauses pauses)
    : m_services(services), m_browser(services.browsers, std::move(highlightedRin)),
      m_signOn(services.settings, services.secrets, m_browser, services.prompts, pauses),
      m_programFolder(std::move(programFolder))
{
    // The connection's context is m_browser, so the lambda that captures this is dropped together
    // with the browser.
    QObject::connect(&m_browser, &Browser::systemBrowserWanted, &m_browser,
                     [this](const QUrl& address) { openInSystemBrowser(address); });
}

void BrowserCommands::openSignOnPage()
{
    // While holding, the step is queued and runs at releaseBrowser, after any earlier queued step.
    if (m_holding)
        m_held.emplace_back([this] { m_signOn.openSignOnPage(); });
    else
        m_signOn.openSignOnPage();
}

void BrowserCommands::openSignOnPageAtStart()
{
    // Remembered for autoLogin, which does nothing unless this was set.
    m_signOnPageAtStart = readWholeNumber(m_services.settings, Setting::SignOnAtStart) != 0;
    if (!m_signOnPageAtStart)
        return;
    // Marks a page as loading before the page is asked for, so waits started during start-up see
    // loading rather than a finished page.
    m_browser.setPageLoading(true);
    openSignOnPage();
}

void BrowserCommands::autoLogin()
{
    if (!m_signOnPageAtStart)
        return;
    if (m_holding)
        m_held.emplace_back([this] { m_signOn.signOnAutomatically(); });
    else
        m_signOn.signOnAutomatically();
}

void BrowserCommands::releaseBrowser()
{
    m_holding = false;
    // The queue is moved out and m_held cleared before the steps run. m_holding is already false,
    // so the steps run at once instead of queueing again.
    const std::vector<std::function<void()>> held = std::move(m_held);
    m_held.clear();
    for (const auto& step : held)
        step();
}

QRect BrowserCommands::applySplit(ScreenSplit split, const QRect& screen, double twipsPerPixelX,
                                  double twipsPerPixelY)
{
    const SplitPlacement placement = splitPlacement(split, screen, twipsPerPixelX, twipsPerPixelY);
    const QRect browser = placement.browser;
    // Without a split the browser window is the user's to size, and keeps what they gave it
    const bool followsWindow = split == ScreenSplit::None;
    // Taken at once, also while start-up holds the browser: the sign-on page held before it
    // must open its window in this place, not be moved there after it was shown.
    m_browser.placeWindow(browser, followsWindow);
    // Start-up opens no window for the split alone: only the sign-on page, if asked for
    if (!m_holding)
        m_browser.openWindow();
    // The caller places the main window with this, while the browser's part was applied above.
    return placement.mainWindow;
}

void BrowserCommands::help()
{
    const QString path = helpPagePath(m_programFolder);
    // A missing help file gives a warning and opens nothing.
    if (!QFileInfo(path).isFile()) {
        m_services.prompts.warn(u"Kinscope Help File Not Found"_qs,
                                u"An Error Occurred Loading the Kinscope Help File\r\n"
                                u"Please reinstall Kinscope to fix this Problem"_qs);
        return;
    }
    m_services.browsers.openSeparateWindow(QUrl::fromLocalFile(path));
}

void BrowserCommands::webSite()
{
    m_services.browsers.openSeparateWindow(webPageAddress());
}

void BrowserCommands::checkForNewerVersion(const std::function<void(bool)>& busy)
{
    if (busy)
        busy(true);
    fetchAvailableVersion(
        m_services.downloader, versionFileAddress(),
        [this, alive = std::weak_ptr<bool>(m_alive), busy](const AvailableVersion& available) {
            if (busy)
                busy(false);
            if (alive.expired())
                return;
            const VersionMessage message =
                versionMessage(currentVersionText(), available, webPageAddress());
            if (message.warning)
                m_services.prompts.warn(message.title, message.text);
            else
                m_services.prompts.notify(message.title, message.text);
        });
}

QStringList BrowserCommands::genealogyProgram() const
{
    // splitCommand honours quotes, so a quoted path with blanks stays one word. An empty setting
    // gives an empty list.
    return QProcess::splitCommand(readText(m_services.settings, Setting::GenealogyProgram));
}

void BrowserCommands::chooseGenealogyProgram()
{
    const std::optional<QString> answer = m_services.prompts.askText(
        u"Choose Genealogy Program"_qs,
        u"The command that starts your genealogy program, for example gramps or\n"
        "\"/opt/My Program/program\" --open. Leave it empty to remove the Launch item."_qs,
        readText(m_services.settings, Setting::GenealogyProgram));
    if (!answer)
        return;
    // An empty answer is stored as given, which removes the Launch item.
    const QString command = answer->trimmed();
    const QStringList parts = QProcess::splitCommand(command);
    // The first word must be found on the search path or be an executable file. A relative path is
    // checked against the current working folder.
    if (!parts.isEmpty() && QStandardPaths::findExecutable(parts.first()).isEmpty() &&
        !QFileInfo(parts.first()).isExecutable()) {
        m_services.prompts.warn(u"Choose Genealogy Program"_qs,
                                u"The program "_qs + parts.first() +
                                    u" was not found. Give its full path, or the name of a "
                                    "program on the search path."_qs);
        return;
    }
    writeText(m_services.settings, Setting::GenealogyProgram, command);
}

void BrowserCommands::launchGenealogyProgram()
{
    QStringList command = genealogyProgram();
    if (command.isEmpty())
        return;
    // The first word is the program, and the remaining words are passed as its arguments.
    const QString program = command.takeFirst();
    if (!m_services.desktop.startProgram(program, command))
        m_services.prompts.warn(u"Kinscope"_qs, u"The genealogy program "_qs +
                                                    QDir::toNativeSeparators(program) +
                                                    u" could not be started."_qs);
}

void BrowserCommands::openInSystemBrowser(const QUrl& address)
{
    const QString scheme = address.scheme();
    // Only http and https addresses reach the desktop; any other scheme is ignored without a
    // message.
    if (scheme != u"https" && scheme != u"http")
        return;
    if (!m_services.desktop.openInSystemBrowser(address))
        m_services.prompts.warn(u"Kinscope"_qs,
                                u"No web browser could be started for\r\n\r\n"_qs +
                                    address.toDisplayString() +
                                    u"\r\n\r\nSet a default web browser in your desktop's "
                                    u"settings, or copy the address into a browser yourself."_qs);
}

void BrowserCommands::startSysInfo(const QStringList& searchPaths)
{
    const auto viewer = findSystemInfoViewer(searchPaths);
    // The message shows both when no viewer is found and when the one found fails to start.
    if (viewer && m_services.desktop.startProgram(viewer->program, viewer->arguments))
        return;
    m_services.prompts.inform(u"Kinscope"_qs, u"System Information Is Unavailable At This Time"_qs);
}

QUrl BrowserCommands::webPageAddress() const
{
    // Both Kinscope addresses are built on the same KinscopeHost origin, so changing that setting
    // moves both.
    return addressOn(readOrigin(m_services.settings, Setting::KinscopeHost), u"/"_qs);
}

QUrl BrowserCommands::versionFileAddress() const
{
    return addressOn(readOrigin(m_services.settings, Setting::KinscopeHost), u"/version.txt"_qs);
}

} // namespace kinscope
