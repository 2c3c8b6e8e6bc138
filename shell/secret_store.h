#pragma once

// Secrets (the FamilySearch password) kept by the desktop's keyring, never in the settings.

#include <QString>

namespace kinscope {

class SecretStore
{
public:
    enum class Status
    {
        Ok,
        NotFound,    // the keyring works but holds nothing under the key
        Unavailable, // there is no keyring to keep secrets in
        Failed,      // the keyring refused (locked, denied by the user, an error)
    };

    struct Result
    {
        Status status = Status::Failed;
        QString secret;  // the secret read; empty otherwise
        QString message; // why it failed, for the user; empty on success
    };

    virtual ~SecretStore() = default;
    // Each call returns once the keyring has answered.
    virtual Result readSecret(const QString& key) = 0;
    virtual Result writeSecret(const QString& key, const QString& secret) = 0;
    // Removing a key that holds nothing succeeds.
    virtual Result removeSecret(const QString& key) = 0;
};

} // namespace kinscope
