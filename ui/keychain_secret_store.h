#pragma once

// SecretStore over the desktop's keyring (the Secret Service) through QtKeychain.

#include "shell/secret_store.h"

namespace kinscope {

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
