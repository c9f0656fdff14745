/*
 * Wraps OpenSSL's key derivation, random source and AES-256-GCM behind calls that answer true or
 * false. A password and its salt go through DerivePasswordKeys, which yields a verifier to compare
 * with SameBytes and a key for Seal and Unseal. Seal draws the nonce itself and hands it back with
 * the tag; the caller must keep both, with the same extra data, for Unseal to succeed. The only
 * state shared between calls is the count of derivations.
 */
#include "vxe/secure_crypto.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <climits>
#include <memory>

namespace vorn::vxe {

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// OpenSSL takes lengths as int, so a larger size is refused before the cast could turn it
// negative.
bool FitsInt(size_t size) { return size <= static_cast<size_t>(INT_MAX); }

}  // namespace

void WipeBytes(void* data, size_t size) {
  if (data && size) OPENSSL_cleanse(data, size);
}

void WipeText(std::string& text) {
  WipeBytes(text.data(), text.size());
  text.clear();
}

bool RandomBytes(uint8_t* out, size_t size) { return FitsInt(size) && RAND_bytes(out, static_cast<int>(size)) == 1; }

namespace {
std::atomic<uint64_t> derivations{0};
}  // namespace

uint64_t PasswordDerivations() { return derivations.load(std::memory_order_relaxed); }

bool DerivePasswordKeys(const std::string& password, const uint8_t* salt, uint32_t iterations, Key& verifier,
                        Key& key) {
  // Counted before the checks, so a refused call counts too.
  derivations.fetch_add(1, std::memory_order_relaxed);
  // One derivation of 64 bytes serves both results: bytes 0 to 31 become the verifier, 32 to 63
  // the key. On failure neither output is touched.
  uint8_t both[64];
  const bool ok = FitsInt(password.size()) && iterations > 0 && iterations <= static_cast<uint32_t>(INT_MAX) &&
                  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt,
                                    static_cast<int>(kSaltSize), static_cast<int>(iterations), EVP_sha256(),
                                    sizeof both, both) == 1;
  if (ok) {
    std::copy(both, both + 32, verifier.begin());
    std::copy(both + 32, both + 64, key.begin());
  }
  WipeBytes(both, sizeof both);
  return ok;
}

bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size) { return CRYPTO_memcmp(a, b, size) == 0; }

bool Seal(const Key& key, const uint8_t* plain, size_t size, const uint8_t* aad, size_t aadSize, uint8_t* out,
          uint8_t* nonce, uint8_t* tag) {
  if (!FitsInt(size) || !FitsInt(aadSize) || !RandomBytes(nonce, kNonceSize)) return false;
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int n = 0;
  // The extra data goes in first, with no output buffer, so it is authenticated only. The tag can
  // be fetched only after the final step.
  return ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
         (aadSize == 0 || EVP_EncryptUpdate(ctx.get(), nullptr, &n, aad, static_cast<int>(aadSize)) == 1) &&
         (size == 0 || EVP_EncryptUpdate(ctx.get(), out, &n, plain, static_cast<int>(size)) == 1) &&
         EVP_EncryptFinal_ex(ctx.get(), out + size, &n) == 1 &&
         EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
}

bool Unseal(const Key& key, const uint8_t* cipher, size_t size, const uint8_t* aad, size_t aadSize,
            const uint8_t* nonce, const uint8_t* tag, uint8_t* out) {
  if (!FitsInt(size) || !FitsInt(aadSize)) return false;
  CipherContext ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  uint8_t expected[kTagSize];
  // The control call takes a pointer to non-const data, hence the copy of the tag.
  std::copy(tag, tag + kTagSize, expected);
  int n = 0;
  const bool ok = ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
                  (aadSize == 0 || EVP_DecryptUpdate(ctx.get(), nullptr, &n, aad, static_cast<int>(aadSize)) == 1) &&
                  (size == 0 || EVP_DecryptUpdate(ctx.get(), out, &n, cipher, static_cast<int>(size)) == 1) &&
                  EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), expected) == 1 &&
                  EVP_DecryptFinal_ex(ctx.get(), out + size, &n) == 1;
  // Decryption writes to `out` before the tag is checked, so a failure must wipe what was already
  // written.
  if (!ok) WipeBytes(out, size);
  return ok;
}

}  // namespace vorn::vxe
