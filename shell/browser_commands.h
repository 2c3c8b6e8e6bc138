#pragma once

// The commands around the browser window that the main window and start-up run: sign-on, the
// split screen, help, the product's web page, the version check, the genealogy program and
// the system information viewer.

#include "shell/browser.h"
#include "shell/sign_on.h"
#include "shell/split_screen.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kinscope {

class Desktop;
class Document;
class Downloader;
class Prompts;
class SecretStore;
class SettingsStore;

struct WebServices
{
    SettingsStore& settings;
    Prompts& prompts;
    Desktop& desktop;
    BrowserFactory& browsers;
    SecretStore& secrets;
    Downloader& downloader;
};

// A program that shows system information, with its arguments.
struct SystemInfoViewer
{
    QString program;
    QStringList arguments;
};

// The first system information viewer installed in searchPaths (the PATH when empty).
std::optional<SystemInfoViewer> findSystemInfoViewer(const QStringList& searchPaths = {});

// The RIN of person; empty when person is none of the open file's individuals.
Text rinOf(const Document& document, int person);

class BrowserCommands
{
public:
    // programFolder is the executable's folder, where a build finds its help page; highlightedRin
    // gives the RIN of the individual highlighted in the grid.
    BrowserCommands(WebServices services, std::function<Text()> highlightedRin,
                    QString programFolder, SignOnPauses pauses = {});

    Browser& browser() { return m_browser; }
    SignOn& signOn() { return m_signOn; }

    // Tools > Login.
    void openSignOnPage();
    // Start-up, before the split is applied: the sign-on page, unless the user turned it off.
    void openSignOnPageAtStart();
    // The last step of start-up; it types only into the sign-on page opened at start-up.
    void autoLogin();

    // Start-up holds the browser window back until the main window is on screen, as starting
    // the web engine takes a while: the sign-on page, the browser window's place and the
    // automatic sign-on asked for meanwhile follow, in order, at releaseBrowser.
    void holdBrowser() { m_holding = true; }
    void releaseBrowser();
    bool holdingBrowser() const { return m_holding; }

    // A split command: makes sure the browser window exists, places it on screen (pixels,
    // see splitPlacement) and returns where the main window goes. While start-up holds the
    // browser back it only places a window already open; a window opened later goes there too.
    QRect applySplit(ScreenSplit split, const QRect& screen, double twipsPerPixelX,
                     double twipsPerPixelY);

    // Help > Help: the help page in a separate browser window, or a message that it is missing.
    void help();
    // Help > Kinscope Web Site.
    void webSite();
    // Help > Check For Newer Version: returns at once, and tells the user once the version file
    // has come. busy(true) and busy(false) bracket the download.
    void checkForNewerVersion(const std::function<void(bool)>& busy = {});
    // Tools > Launch: the genealogy program the user chose, started without a shell. Its command
    // split into program and arguments; empty when none is set.
    QStringList genealogyProgram() const;
    // Tools > Choose Genealogy Program: asks for the command; a program that cannot be found is
    // refused with a message.
    void chooseGenealogyProgram();
    void launchGenealogyProgram();
    // The browser window's page in the user's own web browser: web pages only, never a file
    // or a program's address.
    void openInSystemBrowser(const QUrl& address);
    // frmAbout's System Info.
    void startSysInfo(const QStringList& searchPaths = {});

    QUrl webPageAddress() const;
    QUrl versionFileAddress() const;

private:
    WebServices m_services;
    Browser m_browser;
    SignOn m_signOn;
    QString m_programFolder;
    bool m_holding = false;
    bool m_signOnPageAtStart = false;
    std::vector<std::function<void()>> m_held;
    // A version check that ends after these commands have gone tells no one
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace kinscope
