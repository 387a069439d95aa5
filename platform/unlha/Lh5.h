#pragma once
// The -lh5- method: LZSS over an 8 KiB window, matches of 3 to 256 bytes, coded in blocks of
// static Huffman codes of at most 16 bits. Each block holds its symbol count, the code of
// the code lengths ("T"), the literal-and-length code ("C") and the distance code ("P").

constexpr int kLh5DictionaryBits = 13;
constexpr int kLh5DictionarySize = 1 << kLh5DictionaryBits;
constexpr int kLh5MinMatch = 3;
constexpr int kLh5MaxMatch = 256;

// C: 256 literals, then the lengths 3 to 256.
constexpr int kLh5CodeCount = 256 + kLh5MaxMatch - kLh5MinMatch + 1;
constexpr int kLh5CodeCountBits = 9;
// P: a distance d is coded as the bit length of d - 1, then its lower bits.
constexpr int kLh5PositionCount = kLh5DictionaryBits + 1;
constexpr int kLh5PositionCountBits = 4;
// T: lengths 0 to 16 as symbols 2 to 18; 0, 1 and 2 are runs of zero lengths.
constexpr int kLh5LengthCount = 19;
constexpr int kLh5LengthCountBits = 5;
// The T lengths of symbols 0, 1 and 2 are followed by a 2-bit count of zero lengths.
constexpr int kLh5LengthSpecial = 3;

constexpr int kLh5MaxCodeLength = 16;
