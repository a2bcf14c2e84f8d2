#pragma once
// A certificate for the loopback test hosts (127.0.0.1 to 127.0.0.4 and
// "localhost"), signed with its own key and made when a test first asks for
// it, so no key or certificate file lives in the repository. A client that
// does not trust Pem() must refuse the peer.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

class SelfSignedCertificate
{
public:
    // Throws std::runtime_error when OpenSSL cannot make it.
    SelfSignedCertificate();

    // Made once per process, on first use; any thread.
    static const SelfSignedCertificate& Shared();

    // Owned by this object.
    X509* Certificate() const { return m_certificate.get(); }
    EVP_PKEY* Key() const { return m_key.get(); }
    // The certificate in PEM form, for a client's trusted list.
    std::string Pem() const;

private:
    struct FreeKey
    {
        void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
    };
    struct FreeCertificate
    {
        void operator()(X509* certificate) const { X509_free(certificate); }
    };

    std::unique_ptr<EVP_PKEY, FreeKey> m_key;
    std::unique_ptr<X509, FreeCertificate> m_certificate;
};
