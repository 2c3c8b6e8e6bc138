#pragma once

// SecretStore over the desktop's keyring (the Secret Service) through QtKeychain.

#include "shell/secret_store.h"

namespace kinscope {

// What a failed keyring call means. Without a keyring at all the backends report only a failure
// to connect; with a Secret Service but no keyring in it (none ever created) they report the
// default collection's D-Bus path as missing. Both are Unavailable; anything else Failed.
SecretStore::Status failureStatus(const QString& errorText, bool serviceReachable);

class KeychainSecretStore : public SecretStore
{
public:
    // service names Kinscope's entries in the keyring.
    explicit KeychainSecretStore(QString service);

    Result readSecret(const QString& key) override;
    Result writeSecret(const QString& key, const QString& secret) override;
    Result removeSecret(const QString& key) override;

private:
    QString m_service;
};

} // namespace kinscope
