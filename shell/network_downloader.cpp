#include "shell/network_downloader.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kinscope {

NetworkDownloader::NetworkDownloader(std::chrono::milliseconds limit, qint64 maxBytes)
    : m_limit(limit), m_maxBytes(maxBytes)
{}

DownloadOutcome NetworkDownloader::downloadToFile(const QUrl& address, QIODevice& file)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(address);
    // Redirects are followed only where they stay as safe: never from https to http
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(m_limit.count()));
    QNetworkReply* reply = manager.get(request); // the manager owns it
    qint64 written = 0;
    bool ok = true;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray chunk = reply->readAll();
        written += chunk.size();
        if (written > m_maxBytes || file.write(chunk) != chunk.size()) {
            ok = false;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // A status line means a server answered, however the transfer ended after it.
    const bool answered = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    if (!ok || reply->error() != QNetworkReply::NoError)
        return answered || !ok ? DownloadOutcome::BadAnswer : DownloadOutcome::NoAnswer;
    const QByteArray rest = reply->readAll();
    return written + rest.size() <= m_maxBytes && file.write(rest) == rest.size()
               ? DownloadOutcome::Done
               : DownloadOutcome::BadAnswer;
}

} // namespace kinscope
