/*
 * Holds SHA-256, HMAC-SHA-256 and Base64 to fixed expected texts. Inputs are chosen by length,
 * since padding and block handling depend on it, and digests are compared as hex so that a failure
 * is readable.
 */
#include "engine/core/digest.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string HexAll(const Sha256Digest& d) { return HexOf(d); }

TEST(DigestTest, Sha256MatchesPublishedVectorsAcrossBlockBoundaries) {
  struct Case {
    std::string message;
    const char* hex;
  };
  // A block has 64 bytes. A million bytes fill exactly 15625 of them, which leaves the padding a
  // block of its own.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits the first block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const Case& c : cases) EXPECT_EQ(HexAll(Sha256(c.message)), c.hex) << c.message.size() << " bytes";
}

TEST(DigestTest, HmacSha256MatchesRfc4231IncludingKeysLongerThanABlock) {
  EXPECT_EQ(HexAll(HmacSha256(std::string(20, '\x0b'), "Hi There")),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(HexAll(HmacSha256("Jefe", "what do ya want for nothing?")),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  // HMAC hashes a key longer than 64 bytes before using it; the 131-byte key takes that path.
  EXPECT_EQ(HexAll(HmacSha256(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First")),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  // The count is in bytes, not digits: 4 gives eight hex digits.
  EXPECT_EQ(HexOf(HmacSha256("Jefe", "what do ya want for nothing?"), 4), "5bdcc146");
}

TEST(DigestTest, Base64PadsEveryRemainder) {
  // Lengths 1, 2 and 3 need two, one and no padding signs.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (auto [in, out] : cases) EXPECT_EQ(Base64(in), out) << in;
}

}  // namespace
}  // namespace engine
