#include "ui/keychain_secret_store.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace kinscope {

namespace {

// Whether a Secret Service answers on the session bus, or would be started on demand.
bool secretServiceReachable()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString name = u"org.freedesktop.secrets"_qs;
    if (bus.interface()->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> activatable = bus.interface()->call(u"ListActivatableNames"_qs);
    return activatable.isValid() && activatable.value().contains(name);
}

// Runs job to its end. The keyring may ask the user to unlock it, so there is no time limit;
// the local loop keeps the windows alive meanwhile.
SecretStore::Result run(QKeychain::Job& job)
{
    // Never the plain-text fallback in the settings file
    job.setInsecureFallback(false);
    job.setAutoDelete(false);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    SecretStore::Result result;
    switch (job.error()) {
    case QKeychain::NoError:
        result.status = SecretStore::Status::Ok;
        return result;
    case QKeychain::EntryNotFound:
        result.status = SecretStore::Status::NotFound;
        return result;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        result.status = SecretStore::Status::Unavailable;
        break;
    default:
        result.status = failureStatus(job.errorString(), secretServiceReachable());
        break;
    }
    result.message = job.errorString();
    return result;
}

} // namespace

SecretStore::Status failureStatus(const QString& errorText, bool serviceReachable)
{
    if (!serviceReachable)
        return SecretStore::Status::Unavailable;
    // libsecret says "Object does not exist at path", Qt's D-Bus "No such object path".
    const bool noCollection = errorText.contains(u"/org/freedesktop/secrets/"_qs) &&
                              (errorText.contains(u"does not exist"_qs, Qt::CaseInsensitive) ||
                               errorText.contains(u"no such object"_qs, Qt::CaseInsensitive));
    return noCollection ? SecretStore::Status::Unavailable : SecretStore::Status::Failed;
}

KeychainSecretStore::KeychainSecretStore(QString service) : m_service(std::move(service)) {}

SecretStore::Result KeychainSecretStore::readSecret(const QString& key)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setKey(key);
    Result result = run(job);
    if (result.status == Status::Ok)
        result.secret = job.textData();
    return result;
}

SecretStore::Result KeychainSecretStore::writeSecret(const QString& key, const QString& secret)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setKey(key);
    job.setTextData(secret);
    return run(job);
}

SecretStore::Result KeychainSecretStore::removeSecret(const QString& key)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setKey(key);
    Result result = run(job);
    if (result.status == Status::NotFound)
        result.status = Status::Ok;
    return result;
}

} // namespace kinscope
