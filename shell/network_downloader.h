#pragma once

// Downloads over HTTP and HTTPS with Qt Network.

#include "shell/version_check.h"

namespace kinscope {

class NetworkDownloader : public Downloader
{
public:
    // A download ends as failed after limit without progress, or once it passes maxBytes.
    NetworkDownloader(std::chrono::milliseconds limit, qint64 maxBytes);

    DownloadOutcome downloadToFile(const QUrl& address, QIODevice& file) override;

private:
    std::chrono::milliseconds m_limit;
    qint64 m_maxBytes;
};

} // namespace kinscope
