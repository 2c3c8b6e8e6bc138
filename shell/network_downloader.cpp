#include "shell/network_downloader.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace kinscope {

NetworkDownloader::NetworkDownloader(std::chrono::milliseconds limit, qint64 maxBytes)
    : m_limit(limit), m_maxBytes(maxBytes), m_manager(std::make_unique<QNetworkAccessManager>())
{}

// The manager takes its replies with it: a download still under way ends without a word
NetworkDownloader::~NetworkDownloader() = default;

void NetworkDownloader::download(const QUrl& address, QIODevice& file,
                                 std::function<void(DownloadOutcome)> done)
{
    QNetworkRequest request(address);
    // Redirects are followed only where they stay as safe: never from https to http
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(m_limit.count()));
    QNetworkReply* reply = m_manager->get(request);
    struct Progress
    {
        qint64 written = 0;
        bool ok = true;
    };
    const auto progress = std::make_shared<Progress>();
    const auto take = [reply, &file, progress, maxBytes = m_maxBytes] {
        const QByteArray chunk = reply->readAll();
        progress->written += chunk.size();
        if (progress->written > maxBytes || file.write(chunk) != chunk.size())
            progress->ok = false;
        return progress->ok;
    };
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, take] {
        if (!take())
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply,
                     [reply, take, progress, done = std::move(done)] {
                         reply->deleteLater();
                         // A status line means a server answered, however the transfer ended
                         // after it.
                         const bool answered =
                             reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
                         if (!progress->ok || reply->error() != QNetworkReply::NoError) {
                             done(answered || !progress->ok ? DownloadOutcome::BadAnswer
                                                            : DownloadOutcome::NoAnswer);
                             return;
                         }
                         done(take() ? DownloadOutcome::Done : DownloadOutcome::BadAnswer);
                     });
}

} // namespace kinscope
