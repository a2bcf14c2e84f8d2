/*
 * Builds one self-signed P-256 certificate for the loopback hosts in the constructor, and Check
 * throws std::runtime_error at the first OpenSSL step that fails. The key and certificate are held
 * in unique_ptr members freed by the header's deleters. Shared() hands out one instance per
 * process as a function-local static, which C++ initialises once even under concurrent first
 * calls. Pem() serialises the finished certificate for a client's trust list.
 */
#include "tests/support/SelfSignedCertificate.h"

#include <openssl/bio.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <stdexcept>

namespace {

void Check(bool ok, const char* what)
{
    if (!ok)
        throw std::runtime_error(std::string("test certificate: ") + what);
}

// Builds the extension from its OpenSSL config text with the certificate as both issuer and
// subject. The "hash" subject key identifier reads the certificate's public key, so
// X509_set_pubkey must run before it. X509_add_ext adds its own copy, so the local extension is
// freed.
void AddExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension && X509_add_ext(certificate, extension, -1) == 1, "extension");
    X509_EXTENSION_free(extension);
}

} // namespace

SelfSignedCertificate::SelfSignedCertificate()
    : m_key(EVP_EC_gen("P-256")), m_certificate(X509_new())
{
    X509* certificate = m_certificate.get();
    Check(m_key && certificate, "allocation");
    Check(X509_set_version(certificate, X509_VERSION_3) == 1, "version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1) == 1, "serial");
    // Valid from an hour before now to a day after, so a small clock difference between the test
    // and the client still falls inside.
    Check(X509_gmtime_adj(X509_getm_notBefore(certificate), -3600) &&
              X509_gmtime_adj(X509_getm_notAfter(certificate), 24 * 3600),
          "validity");
    Check(X509_set_pubkey(certificate, m_key.get()) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(certificate);
    const auto* commonName = reinterpret_cast<const unsigned char*>("Zelk loopback test host");
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) == 1, "name");
    // The issuer is the subject name itself, which makes the certificate self-signed.
    Check(X509_set_issuer_name(certificate, name) == 1, "issuer");
    // CA:TRUE with keyCertSign lets a client take the certificate itself as its trust anchor.
    AddExtension(certificate, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(certificate, NID_key_usage, "critical,digitalSignature,keyCertSign");
    AddExtension(certificate, NID_subject_key_identifier, "hash");
    AddExtension(certificate, NID_subject_alt_name,
                 "IP:127.0.0.1,IP:127.0.0.2,IP:127.0.0.3,IP:127.0.0.4,DNS:localhost");
    // Signing comes last because any change after it would no longer match the signature.
    Check(X509_sign(certificate, m_key.get(), EVP_sha256()) > 0, "signature");
}

const SelfSignedCertificate& SelfSignedCertificate::Shared()
{
    static const SelfSignedCertificate certificate;
    return certificate;
}

std::string SelfSignedCertificate::Pem() const
{
    // Writes into a memory BIO and copies its bytes out; if the BIO or the write fails, the answer
    // is an empty string.
    BIO* bio = BIO_new(BIO_s_mem());
    std::string pem;
    if (bio && PEM_write_bio_X509(bio, m_certificate.get()) == 1) {
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<std::size_t>(size));
    }
    BIO_free(bio);
    return pem;
}
