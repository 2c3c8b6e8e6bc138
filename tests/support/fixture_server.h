/*
 * Serves canned HTTP replies from a QTcpServer on a local port. Each connection is read until the
 * blank line that ends the request head. The target is then recorded, and its path without the
 * query picks the Answer set by answer or page. Unknown paths get 404, and an Answer marked never
 * leaves the socket open and silent. Every other reply closes the connection once it is written.
 */
#pragma once

// A small HTTP server on 127.0.0.1 for tests: fixed answers per path, and a path that never
// answers. It records every request target ("/path?query") it receives.

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

namespace kinscope::test {

class FixtureServer : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray location; // for a redirect
        bool never = false;  // hold the connection open and say nothing
    };

    FixtureServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, &FixtureServer::onConnection);
        // With no port given, listen lets the system pick a free one, which origin reads back. A
        // failed listen shows only through listening.
        m_listening = m_server.listen(QHostAddress::LocalHost);
    }

    bool listening() const { return m_listening; }
    QUrl origin() const
    {
        return QUrl(u"http://127.0.0.1:"_qs + QString::number(m_server.serverPort()));
    }
    QUrl address(const QString& pathAndQuery) const
    {
        return QUrl(origin().toString() + pathAndQuery);
    }

    // Stops listening: later connections to the port are refused.
    void close() { m_server.close(); }
    void answer(const QString& path, Answer answer) { m_answers.insert(path, std::move(answer)); }
    // The same as answer with status 200 and the default HTML content type.
    void page(const QString& path, const QByteArray& html) { answer(path, {200, html}); }

    QStringList requests;
    // Called with each request target as it arrives.
    std::function<void(const QString&)> onRequest;

private:
    void onConnection()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
            // A socket deletes itself once it disconnects, whether the peer closed it or
            // disconnectFromHost did.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void onData(QTcpSocket* socket)
    {
        // operator[] creates an empty buffer on a socket's first read. Since a head may arrive
        // over several reads, nothing is parsed until the empty line after the headers is in the
        // buffer.
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        // The request line is split on spaces, so "GET /a?b=1 HTTP/1.1" gives the target /a?b=1.
        // For a line with no second word, value(1) yields an empty target rather than failing.
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        m_buffers.remove(socket);
        const QString target = QString::fromLatin1(requestLine.value(1));
        requests << target;
        if (onRequest)
            onRequest(target);
        // Everything from the first question mark on is dropped, so /a?b=1 uses the answer
        // registered for /a.
        const QString path =
            target.left(target.indexOf(u'?') < 0 ? target.size() : target.indexOf(u'?'));
        const auto found = m_answers.constFind(path);
        const Answer reply = found != m_answers.cend() ? *found : Answer{404, "Not found"};
        if (reply.never)
            return;
        // Content-Length and Connection: close let the client know where the body ends. no-store
        // asks the client not to reuse a reply from its cache.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Fixture\r\n";
        head += "Content-Type: " + reply.contentType + "\r\n";
        if (!reply.location.isEmpty())
            head += "Location: " + reply.location + "\r\n";
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
        head += "Cache-Control: no-store\r\nConnection: close\r\n\r\n";
        socket->write(head + reply.body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    bool m_listening = false;
    QHash<QString, Answer> m_answers;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

} // namespace kinscope::test
