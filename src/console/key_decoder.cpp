#include "console/key_decoder.h"

#include <cstring>

namespace {

constexpr Key Special(int scan) { return Key{0, static_cast<uint8_t>(scan)}; }
constexpr Key Character(int code) { return Key{static_cast<uint8_t>(code), 0}; }

} // namespace

const KnownSequence KnownSequences[] = {
    // Cursor keys: the normal form, then the application form.
    {"[A", Special(ScanUp)},
    {"[B", Special(ScanDown)},
    {"[C", Special(ScanRight)},
    {"[D", Special(ScanLeft)},
    {"OA", Special(ScanUp)},
    {"OB", Special(ScanDown)},
    {"OC", Special(ScanRight)},
    {"OD", Special(ScanLeft)},
    // Home and End as xterm sends them in both forms, and as VT220 and the Linux console do.
    {"[H", Special(ScanHome)},
    {"[F", Special(ScanEnd)},
    {"OH", Special(ScanHome)},
    {"OF", Special(ScanEnd)},
    {"[1~", Special(ScanHome)},
    {"[7~", Special(ScanHome)},
    {"[4~", Special(ScanEnd)},
    {"[8~", Special(ScanEnd)},
    // The editing keys.
    {"[2~", Special(ScanInsert)},
    {"[3~", Special(ScanDelete)},
    {"[5~", Special(ScanPageUp)},
    {"[6~", Special(ScanPageDown)},
    // F1 to F4: xterm, the same without SS3, VT220; F1 to F5 of the Linux console.
    {"OP", Special(ScanF1)},
    {"OQ", Special(ScanF1 + 1)},
    {"OR", Special(ScanF1 + 2)},
    {"OS", Special(ScanF1 + 3)},
    {"[P", Special(ScanF1)},
    {"[Q", Special(ScanF1 + 1)},
    {"[R", Special(ScanF1 + 2)},
    {"[S", Special(ScanF1 + 3)},
    {"[11~", Special(ScanF1)},
    {"[12~", Special(ScanF1 + 1)},
    {"[13~", Special(ScanF1 + 2)},
    {"[14~", Special(ScanF1 + 3)},
    {"[[A", Special(ScanF1)},
    {"[[B", Special(ScanF1 + 1)},
    {"[[C", Special(ScanF1 + 2)},
    {"[[D", Special(ScanF1 + 3)},
    {"[[E", Special(ScanF1 + 4)},
    // F5 to F10, alike in all of them.
    {"[15~", Special(ScanF1 + 4)},
    {"[17~", Special(ScanF1 + 5)},
    {"[18~", Special(ScanF1 + 6)},
    {"[19~", Special(ScanF1 + 7)},
    {"[20~", Special(ScanF1 + 8)},
    {"[21~", Special(ScanF1 + 9)},
    // The keypad in application mode gives what it is labelled with.
    {"Op", Character('0')},
    {"Oq", Character('1')},
    {"Or", Character('2')},
    {"Os", Character('3')},
    {"Ot", Character('4')},
    {"Ou", Character('5')},
    {"Ov", Character('6')},
    {"Ow", Character('7')},
    {"Ox", Character('8')},
    {"Oy", Character('9')},
    {"OM", Character(KeyEnter)},
    {"Oj", Character('*')},
    {"Ok", Character('+')},
    {"Om", Character('-')},
    {"On", Character('.')},
    {"Oo", Character('/')},
    {"OX", Character('=')},
};

const size_t KnownSequenceCount = sizeof KnownSequences / sizeof KnownSequences[0];

namespace {

constexpr uint8_t Esc = 0x1b;
constexpr Key UnknownKey = Special(ScanUnknown);

// What a byte does to the key being read.
enum class Step { Take, Complete, CutShort };

// Bytes that end the program or suspend it must never vanish inside a sequence.
bool NeverInSequence(uint8_t byte) { return byte == KeyCtrlC || byte == KeyCtrlZ; }
bool IsFinalByte(uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
bool IsParameterOrIntermediate(uint8_t byte) { return byte >= 0x20 && byte <= 0x3f; }

void AddToTail(KeyDecoder *decoder, uint8_t byte) {
  if (decoder->TailLength + 1u < sizeof decoder->Tail) {
    decoder->Tail[decoder->TailLength++] = static_cast<char>(byte);
    decoder->Tail[decoder->TailLength] = '\0';
  } else {
    decoder->TailTooLong = true; // the rest is taken but not kept
  }
}

Key SequenceKey(const KeyDecoder &decoder) {
  if (decoder.Alt || decoder.TailTooLong) return UnknownKey;
  for (size_t i = 0; i < KnownSequenceCount; ++i) {
    if (std::strcmp(KnownSequences[i].Tail, decoder.Tail) == 0) return KnownSequences[i].Value;
  }
  return UnknownKey;
}

// Begins a UTF-8 character at its lead byte; false when the byte cannot lead one.
bool BeginUtf8(KeyDecoder *decoder, uint8_t lead) {
  uint8_t left = 0, low = 0x80, high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    left = 1;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    left = 2;
    if (lead == 0xe0) low = 0xa0;  // no overlong forms
    if (lead == 0xed) high = 0x9f; // no surrogates
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    left = 3;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f; // nothing above U+10FFFF
  } else {
    return false;
  }
  decoder->Stage = DecoderStage::Utf8;
  decoder->Utf8Left = left;
  decoder->Utf8Low = low;
  decoder->Utf8High = high;
  return true;
}

Step FeedIdle(KeyDecoder *decoder, uint8_t byte, Key *key) {
  if (byte == Esc) {
    decoder->Stage = DecoderStage::Escape;
    return Step::Take;
  }
  if (byte >= 0x80) {
    if (BeginUtf8(decoder, byte)) return Step::Take;
    *key = Character(KeyNotAscii);
    return Step::Complete;
  }
  switch (byte) {
  case 0: *key = UnknownKey; break; // Ctrl-Space: no character the program knows
  case 10:
  case 13: *key = Character(KeyEnter); break;
  case 8:
  case 127: *key = Character(KeyBackspace); break;
  default: *key = Character(byte); break;
  }
  return Step::Complete;
}

Step FeedEscape(KeyDecoder *decoder, uint8_t byte, Key *key) {
  bool doubled = decoder->Stage == DecoderStage::DoubleEscape;
  if (NeverInSequence(byte)) return Step::CutShort;
  if (byte == Esc) {
    if (doubled) return Step::CutShort;
    decoder->Stage = DecoderStage::DoubleEscape;
    return Step::Take;
  }
  decoder->Alt = doubled;
  if (byte == '[' || byte == 'O') {
    decoder->Stage = byte == '[' ? DecoderStage::Csi : DecoderStage::Ss3;
    AddToTail(decoder, byte);
    return Step::Take;
  }
  if (byte >= 0x80) {
    if (!BeginUtf8(decoder, byte)) return Step::CutShort;
    decoder->Alt = true;
    return Step::Take;
  }
  *key = UnknownKey; // Alt with a key
  return Step::Complete;
}

Step FeedSequence(KeyDecoder *decoder, uint8_t byte, Key *key) {
  if (decoder->Stage == DecoderStage::Csi && decoder->TailLength == 1 && byte == '[') {
    decoder->Stage = DecoderStage::LinuxFunction;
    AddToTail(decoder, byte);
    return Step::Take;
  }
  bool final = IsFinalByte(byte);
  if (!final &&
      (decoder->Stage == DecoderStage::LinuxFunction || !IsParameterOrIntermediate(byte))) {
    return Step::CutShort;
  }
  AddToTail(decoder, byte);
  if (!final) return Step::Take;
  *key = SequenceKey(*decoder);
  return Step::Complete;
}

Step FeedUtf8(KeyDecoder *decoder, uint8_t byte, Key *key) {
  if (byte < decoder->Utf8Low || byte > decoder->Utf8High) return Step::CutShort;
  decoder->Utf8Low = 0x80;
  decoder->Utf8High = 0xbf;
  if (--decoder->Utf8Left > 0) return Step::Take;
  *key = decoder->Alt ? UnknownKey : Character(KeyNotAscii);
  return Step::Complete;
}

Step Feed(KeyDecoder *decoder, uint8_t byte, Key *key) {
  switch (decoder->Stage) {
  case DecoderStage::Idle: return FeedIdle(decoder, byte, key);
  case DecoderStage::Escape:
  case DecoderStage::DoubleEscape: return FeedEscape(decoder, byte, key);
  case DecoderStage::Csi:
  case DecoderStage::LinuxFunction:
  case DecoderStage::Ss3: return FeedSequence(decoder, byte, key);
  case DecoderStage::Utf8: return FeedUtf8(decoder, byte, key);
  }
  return Step::CutShort;
}

// The key a sequence makes when it ends before it is complete.
Key CutShortKey(const KeyDecoder &decoder) {
  if (decoder.Stage == DecoderStage::Escape) return Character(KeyEscape);
  if (decoder.Stage == DecoderStage::Utf8 && !decoder.Alt) return Character(KeyNotAscii);
  return UnknownKey;
}

DecodeResult Finish(KeyDecoder *decoder, Key key, size_t used) {
  DecodeResult result{true, DecodedKey{key, decoder->Taken}, used};
  ResetDecoder(decoder);
  return result;
}

} // namespace

KeyRole RoleOf(Key key) {
  if (key.Code == KeyCtrlC) return KeyRole::Interrupt;
  if (key.Code == KeyCtrlZ) return KeyRole::Suspend;
  return KeyRole::Ordinary;
}

void ResetDecoder(KeyDecoder *decoder) { *decoder = KeyDecoder{}; }

bool DecoderIsIdle(const KeyDecoder &decoder) { return decoder.Stage == DecoderStage::Idle; }

DecodeResult DecodeKey(KeyDecoder *decoder, const uint8_t *bytes, size_t size, bool moreMayCome) {
  size_t used = 0;
  while (used < size) {
    Key key{};
    Step step = Feed(decoder, bytes[used], &key);
    if (step == Step::CutShort) return Finish(decoder, CutShortKey(*decoder), used);
    ++used;
    ++decoder->Taken;
    if (step == Step::Complete) return Finish(decoder, key, used);
  }
  if (!DecoderIsIdle(*decoder) && !moreMayCome) {
    return Finish(decoder, CutShortKey(*decoder), used);
  }
  return DecodeResult{false, DecodedKey{}, used};
}
