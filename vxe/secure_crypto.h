// The engine's cryptography for table security, over the system's crypto
// library: password hashing (PBKDF2-SHA-256 with a salt), random bytes,
// authenticated encryption (AES-256-GCM) and wiping secrets from memory.
// Used by the users file and protected tables; nothing else encrypts.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vorn::vxe {

using Key = std::array<uint8_t, 32>;
constexpr size_t kSaltSize = 16;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

// Overwrites a secret so that it does not outlive its use.
void WipeBytes(void* data, size_t size);
void WipeText(std::string& text);
// Cryptographically strong random bytes; false when the system has none.
bool RandomBytes(uint8_t* out, size_t size);
// The two halves the password gives with this salt: a verifier that is
// stored and a key that never is.
bool DerivePasswordKeys(const std::string& password, const uint8_t* salt, uint32_t iterations, Key& verifier,
                        Key& key);
// How many derivations this process has made: each costs the whole
// iteration count, so the log-on paths are held to one each.
uint64_t PasswordDerivations();
// Equal without telling where they differ.
bool SameBytes(const uint8_t* a, const uint8_t* b, size_t size);
// AES-256-GCM with a fresh random nonce: `out` gets the ciphertext (as long
// as the plain text), `nonce` and `tag`. `aad` is authenticated, not hidden.
bool Seal(const Key& key, const uint8_t* plain, size_t size, const uint8_t* aad, size_t aadSize, uint8_t* out,
          uint8_t* nonce, uint8_t* tag);
// The reverse; false when the key is wrong or any byte was changed.
bool Unseal(const Key& key, const uint8_t* cipher, size_t size, const uint8_t* aad, size_t aadSize,
            const uint8_t* nonce, const uint8_t* tag, uint8_t* out);

}  // namespace vorn::vxe
