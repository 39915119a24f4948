// The key decoder on the bytes terminals send: every form it knows, cut short,
// doubled, interrupted and in UTF-8, terminal replies and mouse reports, and
// its rules on seeded random bytes.
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "byte_stream.h"
#include "console/key_decoder.h"
#include "screen_harness.h"

namespace {

std::string KeyName(Key key) {
  if (key.Code == 0) {
    static const struct {
      int Scan;
      const char *Name;
    } Names[] = {{ScanUp, "Up"},       {ScanDown, "Down"},     {ScanLeft, "Left"},
                 {ScanRight, "Right"}, {ScanHome, "Home"},     {ScanEnd, "End"},
                 {ScanPageUp, "PgUp"}, {ScanPageDown, "PgDn"}, {ScanInsert, "Ins"},
                 {ScanDelete, "Del"},  {ScanUnknown, "?"}};
    for (const auto &name : Names) {
      if (key.Scan == name.Scan) return name.Name;
    }
    if (key.Scan >= ScanF1 && key.Scan < ScanF1 + 10)
      return "F" + std::to_string(key.Scan - ScanF1 + 1);
    return "scan" + std::to_string(key.Scan);
  }
  switch (key.Code) {
  case KeyEnter: return "Enter";
  case KeyEscape: return "Esc";
  case KeyBackspace: return "BS";
  case KeyNotAscii: return "NotAscii";
  default: break;
  }
  if (key.Code < 32) return std::string("^") + static_cast<char>('@' + key.Code);
  return std::string("'") + static_cast<char>(key.Code) + "'";
}

// Keys with the bytes each used, as "Up/3 'x'/1".
std::string Decoded(const std::vector<ByteRead> &reads) {
  std::string text;
  for (const DecodedKey &key : DecodeReads(reads)) {
    if (!text.empty()) text += ' ';
    text += KeyName(key.Value) + "/" + std::to_string(key.Length);
  }
  return text;
}

// Bytes that all came in time, then a pause.
std::vector<ByteRead> InTime(const std::string &bytes) { return {ByteRead{bytes, true}}; }

struct DecodeCase {
  std::vector<ByteRead> Reads;
  const char *Keys;
};

TEST(KeyDecoder, EveryFormTerminalsSend) {
  const DecodeCase cases[] = {
      // Cursor keys, normal and application.
      {InTime("\x1b[A\x1b[B\x1b[C\x1b[D"), "Up/3 Down/3 Right/3 Left/3"},
      {InTime("\x1bOA\x1bOB\x1bOC\x1bOD"), "Up/3 Down/3 Right/3 Left/3"},
      // Home and End in every form, then the editing keys.
      {InTime("\x1b[H\x1bOH\x1b[1~\x1b[7~"), "Home/3 Home/3 Home/4 Home/4"},
      {InTime("\x1b[F\x1bOF\x1b[4~\x1b[8~"), "End/3 End/3 End/4 End/4"},
      {InTime("\x1b[2~\x1b[3~\x1b[5~\x1b[6~"), "Ins/4 Del/4 PgUp/4 PgDn/4"},
      // F1 to F10: xterm, VT220, the Linux console.
      {InTime("\x1bOP\x1bOQ\x1bOR\x1bOS"), "F1/3 F2/3 F3/3 F4/3"},
      {InTime("\x1b[11~\x1b[12~\x1b[13~\x1b[14~"), "F1/5 F2/5 F3/5 F4/5"},
      {InTime("\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"), "F1/4 F2/4 F3/4 F4/4 F5/4"},
      {InTime("\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"),
       "F5/5 F6/5 F7/5 F8/5 F9/5 F10/5"},
      // The application keypad.
      {InTime("\x1bOp\x1bOq\x1bOy\x1bOM\x1bOk\x1bOm"), "'0'/3 '1'/3 '9'/3 Enter/3 '+'/3 '-'/3"},
      // Modifiers and unknown sequences: one refused key each, never Escape.
      {InTime("\x1b[1;5A\x1b[1;2P\x1bO2P"), "?/6 ?/6 ?/4"},
      {InTime("\x1b[99~\x1b[?1;2c\x1b[E\x1bOz\x1b[ q"), "?/5 ?/7 ?/3 ?/3 ?/4"},
      {InTime("\x1b[[1"), "?/3 '1'/1"},
      // Plain bytes.
      {InTime("g\r\n\x7f\x08\x0c\x1a"), "'g'/1 Enter/1 Enter/1 BS/1 BS/1 ^L/1 ^Z/1"},
      {InTime(std::string("\0", 1)), "?/1"},
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(1);
  }
}

TEST(KeyDecoder, EscapeAloneCutShortDoubledOrInterrupted) {
  const DecodeCase cases[] = {
      {InTime("\x1b"), "Esc/1"},
      {{{"\x1b", true}, {"x", true}}, "Esc/1 'x'/1"},         // Escape, then x after the delay
      {InTime("\x1bx"), "?/2"},                               // Alt-x
      {InTime("\x1b\r"), "?/2"},                              // Alt-Enter
      {InTime("\x1b\xc3\xa9"), "?/3"},                        // Alt with a UTF-8 character
      {{{"\x1b", false}, {"[", false}, {"A", true}}, "Up/3"}, // one key over three reads
      {InTime("\x1b["), "?/2"},
      {{{"\x1bO", true}, {"P", true}}, "?/2 'P'/1"}, // SS3 is also Alt-O: cut short by the delay
      {InTime("\x1b[\x1b[A"), "?/2 Up/3"},           // the next key's ESC is kept
      {InTime("\x1bO\r"), "?/2 Enter/1"},
      {InTime("\x1b[1\x03"), "?/3 ^C/1"},
      {InTime("\x1b[\x1a"), "?/2 ^Z/1"},
      {InTime("\x1b\x03"), "Esc/1 ^C/1"},
      {InTime("\x1b\x1b\x03"), "?/2 ^C/1"},
      {InTime("\x1b\x1b"), "?/2"},
      {InTime("\x1b\x1b[A"), "?/4"},
      {InTime("\x1b\x1b\x1b"), "?/2 Esc/1"},
      {InTime("\x1b[" + std::string(100, '1') + "Gg"), "?/103 'g'/1"},
      {InTime("\x1b[" + std::string(5000, ';') + "~"), "?/5003"},
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(0, 40);
  }
}

TEST(KeyDecoder, Utf8CharactersAreOneRefusedKeyAndInvalidBytesOneEach) {
  const DecodeCase cases[] = {
      {InTime("\xc3\xa9"), "NotAscii/2"},
      {InTime("\xe2\x82\xac"), "NotAscii/3"},
      {InTime("\xf0\x9f\x98\x80"), "NotAscii/4"},
      {InTime("\x80\xff\xc0\xaf"), "NotAscii/1 NotAscii/1 NotAscii/1 NotAscii/1"},
      {InTime("\xc3x"), "NotAscii/1 'x'/1"},
      {InTime("\xed\xa0\x80"), "NotAscii/1 NotAscii/1 NotAscii/1"}, // a surrogate
      {InTime("\xf4\x90\x80\x80"), "NotAscii/1 NotAscii/1 NotAscii/1 NotAscii/1"},
      {{{"\xe2\x82", true}, {"\xac", true}}, "NotAscii/2 NotAscii/1"},
      {InTime("\xe2\x1b[A"), "NotAscii/1 Up/3"},
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(1);
  }
}

TEST(KeyDecoder, ControlStringsAndMouseReportsAreOneRefusedKeyEach) {
  const DecodeCase cases[] = {
      // A colour reply, a title with BEL, and the other strings up to their ST.
      {InTime("\x1b]11;rgb:1c1c/1c1c/1c1c\x1b\\g"), "?/25 'g'/1"},
      {InTime("\x1b]0;title\x07g"), "?/10 'g'/1"},
      {InTime("\x1bP1$r0m\x1b\\\x1b_Gi=1\x1b\\\x1b^x\x1b\\\x1bXsos\x1b\\"), "?/9 ?/8 ?/5 ?/7"},
      {InTime("\x1bPa\x07"
              "b\x1b\\"),
       "?/7"}, // BEL ends OSC only
      // The 8-bit forms, and C1 bytes that introduce nothing.
      {InTime("\x9d"
              "0;t\x9c\x9d"
              "0;t\x07\x90x\x1b\\"),
       "?/5 ?/5 ?/4"},
      {InTime("\x9b"
              "A\x9b"
              "1~\x8fP\x9b"
              "1;5A"),
       "Up/2 Home/3 F1/2 ?/5"},
      {InTime("\x9c\x85g"), "NotAscii/1 NotAscii/1 'g'/1"},
      // Inside a string the bytes a UTF-8 lead calls for are no ST.
      {InTime("\x1b]2;\xc5\x9c\x9cg"), "?/7 'g'/1"},
      {InTime("\x1b]2;\xe2\x9c\x9c\x1b\\"), "?/9"},
      // An ESC that is not ST, Ctrl-C and Ctrl-Z end the string and are read next.
      {InTime("\x1b]11;x\x1b[A"), "?/6 Up/3"},
      {InTime("\x1b]1\x1b\x03"), "?/3 Esc/1 ^C/1"},
      {InTime("\x1b]11;\x03\x1bPab\x1a"), "?/5 ^C/1 ?/4 ^Z/1"},
      // X10 mouse reports: three bytes of any value; CSI M with parameters is no report.
      {InTime(std::string("\x1b[M !!g\x1b[M\xff\0\x7f", 13)), "?/6 'g'/1 ?/6"},
      {InTime("\x9bM !!\x1b\x1b[M !!"), "?/5 ?/7"},
      {InTime("\x1b[M \x1b[A\x1b[M\x1a"), "?/4 Up/3 ?/3 ^Z/1"},
      {InTime("\x1b[1M"), "?/4"},
      // A report's bytes are no UTF-8: what looks like a lead there owes nothing.
      {InTime("\xc3\xa9\x1b[M\x82\xe2\x82\x9f"
              "A\x1b\\"),
       "NotAscii/2 ?/6 ?/4"},
      // An introducer already begins its string or report: what follows a pause is still its.
      {{{"\x1b]", true}, {"g", true}}, "?/3"},
      {{{"\x1bP", true}, {"\x1b[M", true}, {"g", true}}, "?/2 ?/4"},
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(1);
  }
}

TEST(KeyDecoder, ControlStringsSplitOrPausedStayOneKeyForAWhile) {
  std::string reply = "\x1b]11;rgb:1c1c/1c1c/1c1c\x1b\\";
  std::vector<ByteRead> oneByOne;
  for (char byte : reply) oneByOne.push_back(ByteRead{std::string(1, byte), false});
  // Pauses without a byte, short of the patience, and then one more.
  std::vector<ByteRead> waited{{"\x1b]11;1", true}};
  for (int i = 1; i + 1 < ControlStringPatience; ++i) waited.push_back(ByteRead{"", true});
  std::vector<ByteRead> endedBySilence = waited;
  waited.push_back(ByteRead{"1\x07g", true});
  endedBySilence.push_back(ByteRead{"", true});
  endedBySilence.push_back(ByteRead{"1g", true});
  std::vector<ByteRead> csiEndedBySilence{{"\x1b[1", true}};
  for (int i = 1; i < ControlStringPatience; ++i) csiEndedBySilence.push_back(ByteRead{"", true});
  csiEndedBySilence.push_back(ByteRead{"5~", true});
  const DecodeCase cases[] = {
      {oneByOne, "?/25"},
      {{{"\x1b]11;rgb:1c1c", true}, {"/1c1c/1c1c\x1b\\", true}}, "?/25"},
      {{{"\x1b]0;t\x1b", true}, {"\\g", true}}, "?/7 'g'/1"}, // a pause inside ST
      {{{"\x1bPab\xe2", true}, {"\x9c\x9c\x1b\\", true}}, "?/9"},
      {{{"\x1b[M ", true}, {"!", true}, {"!g", true}}, "?/6 'g'/1"},
      {{{"\x9b", false}, {"A", true}}, "Up/2"},
      {waited, "?/8 'g'/1"},
      {endedBySilence, "?/6 '1'/1 'g'/1"},
      {csiEndedBySilence, "?/3 '5'/1 '~'/1"},
      // Split right after the introducer, as a slow link splits a reply.
      {{{"\x1b]", true}, {"11;rgb:1c\x1b\\", true}, {"g", true}}, "?/13 'g'/1"},
      {{{"\x1bP", true}, {"1$r0m\x1b\\", true}}, "?/9"},
      {{{"\x1b_", true}, {"", true}, {"Gi=1\x1b", true}, {"\\", true}}, "?/8"},
      {{{"\x1b[M", true}, {" !!g", true}}, "?/6 'g'/1"},
      {{{"\x9d", true}, {"0;t\x9c", true}}, "?/5"},
      {{{"\x9bM", true}, {"\xff\xff", true}, {"\xff", true}}, "?/5"},
      // A CSI too: a key split after its introducer or inside is still that key,
      // and one that is no key the program knows (a mouse report) is one refused key.
      {{{"\x1b[", true}, {"3~", true}}, "Del/4"},
      {{{"\x1b[1", true}, {"5~", true}}, "F5/5"},
      {{{"\x1b[", true}, {"11~", true}}, "F1/5"},
      {{{"\x9b", true}, {"11~", true}}, "F1/4"},
      {{{"\x1b[[", true}, {"A", true}}, "F1/4"},
      {{{"\x1b[<0;", true}, {"11;11M", true}, {"3", true}}, "?/11 '3'/1"},
      {{{"\x1b\x1b[", true}, {"A", true}}, "?/4"},
      {{{"\x1b[", true}, {"\r", true}}, "?/2 Enter/1"}, // what cannot go on still ends it
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(1);
  }
}

TEST(KeyDecoder, AControlStringThatNeverEndsIsCutAtItsBoundAndNoneOfItIsAKey) {
  const size_t bound = ControlStringBound;
  std::string bounds = "?/" + std::to_string(bound);
  const struct {
    std::vector<ByteRead> Reads;
    std::string Keys;
  } cases[] = {
      {InTime("\x1b]" + std::string(bound - 2, 'a') + "\x07g"), bounds + " ?/1 'g'/1"},
      {InTime("\x1b]" + std::string(3 * bound, '1') + "\x1b\\g"),
       bounds + " " + bounds + " " + bounds + " ?/4 'g'/1"},
      {InTime("\x1bP" + std::string(bound, '7') + "\x07\x1b\\"), bounds + " ?/5"},
      // Cut just at the bound: the next key, or nothing more.
      {InTime("\x1b]" + std::string(bound - 2, 'a') + "\x03\x1b]" + std::string(bound - 2, 'a') +
              "\x1b[A"),
       bounds + " ^C/1 " + bounds + " Up/3"},
      {InTime("\x1b]" + std::string(bound - 2, 'a')), bounds},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(1, 20);
  }
}

TEST(KeyDecoder, EscapeWithAByteThatCannotBeginUtf8IsOneRefusedKey) {
  const DecodeCase cases[] = {
      {InTime("\x1b\xff\x1b\x80\x1b\xc0"), "?/2 ?/2 ?/2"},
      {InTime("\x1b\x9cg"), "?/2 'g'/1"}, // a lone ST begins nothing after ESC either
      {InTime("\x1b\x1b\xff"), "?/3"},
      {{{"\x1b", false}, {"\xff", true}}, "?/2"},
      {{{"\x1b", true}, {"\xff", true}}, "Esc/1 NotAscii/1"}, // Escape once the delay is over
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(1);
  }
}

TEST(KeyDecoder, EscapeWithAn8BitIntroducerIsOneRefusedKeyAsWithItsEscForm) {
  const DecodeCase cases[] = {
      {InTime("\x1b\x1b[11~\x1b\x9b"
              "11~g"),
       "?/6 ?/5 'g'/1"},
      {InTime("\x1b\x9b"
              "A\x1b\x8fP\x1b\x9b[A"),
       "?/3 ?/3 ?/4"},
      {InTime("\x1b\x9d"
              "0;t\x07g\x1b\x90x\x1b\\\x1b\x9f"
              "a\x9c"),
       "?/6 'g'/1 ?/5 ?/4"},
      {InTime("\x1b\x9bM !!g"), "?/6 'g'/1"},
      {{{"\x1b", false}, {"\x9b", false}, {"1", false}, {"1~", true}}, "?/5"},
      {{{"\x1b\x9d", true}, {"0;t\x07", true}}, "?/6"},
      // After ESC ESC it begins the next key, as a third ESC would.
      {InTime("\x1b\x1b\x9b"
              "A"),
       "?/2 Up/2"},
      // C1 bytes that introduce nothing stay one refused key with their ESC.
      {InTime("\x1b\x85g\x1b\x1b\x85"), "?/2 'g'/1 ?/3"},
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(1);
  }
}

TEST(KeyDecoder, BytesAUtf8LeadCallsForAreNeverC1Controls) {
  const DecodeCase cases[] = {
      {InTime("\xc3\x9b"), "NotAscii/2"}, // U+00DB
      {InTime("\xe0\x9b"
              "A"),
       "NotAscii/1 NotAscii/1 'A'/1"}, // broken: no CSI
      {InTime("\xf0\x80\x9b"
              "A"),
       "NotAscii/1 NotAscii/1 NotAscii/1 'A'/1"},
      {InTime("\xe2\x82\xac\x9b"
              "A"),
       "NotAscii/3 Up/2"},                                      // after a whole character
      {{{"\xc3", true}, {"\x9d\x1b", true}}, "NotAscii/1 ?/2"}, // a pause owes nothing
      {InTime("\xe2\x1b\x9b"
              "A"),
       "NotAscii/1 ?/3"}, // the ESC broke the character: the 0x9b after it is CSI
  };
  for (const DecodeCase &c : cases) {
    EXPECT_EQ(Decoded(c.Reads), c.Keys) << JoinReads(c.Reads).substr(1);
  }
}

TEST(KeyDecoder, APauseInASequenceOrStringGivesNoKeyUntilThePatienceIsSpent) {
  // A body begun, and introducers alone, in both forms.
  for (std::string begun : {"\x1b]11;", "\x1b]", "\x1bP", "\x9d", "\x1b[M", "\x9bM", "\x1b\x9d",
                            "\x1b[", "\x9b", "\x1b[1;", "\x1b[[", "\x1b\x1b["}) {
    KeyDecoder decoder;
    ResetDecoder(&decoder);
    const auto *bytes = reinterpret_cast<const uint8_t *>(begun.data());
    EXPECT_FALSE(DecodeKey(&decoder, bytes, begun.size(), true).HasKey) << begun;
    for (int pause = 1; pause < ControlStringPatience; ++pause) {
      DecodeResult waited = DecodeKey(&decoder, nullptr, 0, false);
      ASSERT_FALSE(waited.HasKey) << begun << " pause " << pause;
      EXPECT_FALSE(DecoderIsIdle(decoder));
    }
    DecodeResult ended = DecodeKey(&decoder, nullptr, 0, false);
    EXPECT_TRUE(ended.HasKey) << begun;
    EXPECT_EQ(ended.Key.Length, begun.size());
    EXPECT_EQ(ended.Key.Value.Scan, ScanUnknown);
    EXPECT_TRUE(DecoderIsIdle(decoder));
  }
}

TEST(KeyDecoder, EachKnownSequenceIsOneKeyWholeOrByteByByte) {
  for (size_t i = 0; i < KnownSequenceCount; ++i) {
    std::string bytes = std::string("\x1b") + KnownSequences[i].Tail;
    std::vector<ByteRead> oneByOne;
    for (char byte : bytes) oneByOne.push_back(ByteRead{std::string(1, byte), false});
    for (const auto &reads : {InTime(bytes), oneByOne}) {
      std::vector<DecodedKey> keys = DecodeReads(reads);
      ASSERT_EQ(keys.size(), 1u) << KnownSequences[i].Tail;
      EXPECT_EQ(keys[0].Length, bytes.size());
      EXPECT_EQ(KeyName(keys[0].Value), KeyName(KnownSequences[i].Value));
    }
  }
}

TEST(KeyDecoder, TakesOnlyTheBytesOfOneKeyPerCall) {
  KeyDecoder decoder;
  ResetDecoder(&decoder);
  const auto *bytes = reinterpret_cast<const uint8_t *>("\x1b[A\r");
  DecodeResult first = DecodeKey(&decoder, bytes, 4, true);
  EXPECT_TRUE(first.HasKey);
  EXPECT_EQ(first.Used, 3u);
  DecodeResult partial = DecodeKey(&decoder, bytes, 2, true); // ESC [ and then nothing yet
  EXPECT_FALSE(partial.HasKey);
  EXPECT_EQ(partial.Used, 2u);
  EXPECT_FALSE(DecoderIsIdle(decoder));
  DecodeResult rest = DecodeKey(&decoder, bytes + 3, 1, true); // Enter cannot go on from ESC [
  EXPECT_TRUE(rest.HasKey);
  EXPECT_EQ(rest.Used, 0u);
  EXPECT_EQ(rest.Key.Length, 2u);
  EXPECT_TRUE(DecoderIsIdle(decoder));
}

std::vector<ByteRead> RandomReads(std::mt19937 &random) {
  static const char *const Pieces[] = {"\x1b", "[",    "O",    "1",    ";",    "~",    "A",
                                       "P",    "[",    "\x03", "\x1a", "\xc3", "\xa9", "\xe2\x82",
                                       "\xf0", "\x80", "g",    "5",    "\r",   "\x0c", "\x7f",
                                       " ",    "?",    "q",    "]",    "M",    "\\",   "\x07",
                                       "\x9b", "\x9c", "\x9d", "\x90", "X",    "_"};
  std::vector<ByteRead> reads;
  int count = 1 + static_cast<int>(random() % 12);
  for (int i = 0; i < count; ++i) {
    ByteRead read{"", random() % 3 == 0};
    int pieces = static_cast<int>(random() % 6);
    for (int p = 0; p < pieces; ++p)
      read.Bytes += Pieces[random() % (sizeof Pieces / sizeof *Pieces)];
    if (random() % 8 == 0) read.Bytes += static_cast<char>(random() % 256);
    reads.push_back(read);
  }
  return reads;
}

TEST(KeyDecoder, RulesHoldOnSeededRandomBytesThroughTheProgram) {
  for (unsigned seed = 1; seed <= 3000; ++seed) {
    std::mt19937 random(seed);
    std::vector<ByteRead> reads = RandomReads(random);
    ASSERT_EQ(BrokenDecoderRule(reads), "") << "seed " << seed;
    ASSERT_EQ(RunByteStream(reads), "") << "seed " << seed;
  }
}

TEST(KeyDecoder, FuzzSeedsAndFoundInputsStillHold) {
  auto files = FilesIn(RAZURURI_FUZZ_BYTES_DIR);
  EXPECT_FALSE(files.empty());
  for (const auto &file : files) {
    std::vector<ByteRead> reads =
        SplitIntoReads(reinterpret_cast<const uint8_t *>(file.second.data()), file.second.size());
    EXPECT_EQ(BrokenDecoderRule(reads), "") << file.first;
    EXPECT_EQ(RunByteStream(reads), "") << file.first;
  }
}

} // namespace
