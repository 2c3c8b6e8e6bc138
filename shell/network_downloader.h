#pragma once

// Downloads over HTTP and HTTPS with Qt Network.

#include "shell/version_check.h"

#include <memory>

class QNetworkAccessManager;

namespace kinscope {

class NetworkDownloader : public Downloader
{
public:
    // A download ends as failed after limit without progress, or once it passes maxBytes.
    NetworkDownloader(std::chrono::milliseconds limit, qint64 maxBytes);
    ~NetworkDownloader() override;

    void download(const QUrl& address, QIODevice& file,
                  std::function<void(DownloadOutcome)> done) override;

private:
    std::chrono::milliseconds m_limit;
    qint64 m_maxBytes;
    std::unique_ptr<QNetworkAccessManager> m_manager;
};

} // namespace kinscope
