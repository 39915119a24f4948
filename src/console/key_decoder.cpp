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
constexpr uint8_t Bel = 0x07;
constexpr uint8_t StringTerminator = 0x9c; // ST in its 8-bit form
constexpr Key UnknownKey = Special(ScanUnknown);

// What a byte does to the key being read.
enum class Step {
  Take,
  Complete,
  CutShort,        // the key ends before this byte, which begins the next
  EndBeforeEscape, // the key ends before its last ESC, which begins the next with this byte
  Bound            // the key is complete and its control string goes on
};

// Bytes that end the program or suspend it must never vanish inside a sequence.
bool NeverInSequence(uint8_t byte) { return byte == KeyCtrlC || byte == KeyCtrlZ; }
bool IsFinalByte(uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
bool IsParameterOrIntermediate(uint8_t byte) { return byte >= 0x20 && byte <= 0x3f; }
// An 8-bit control stands for ESC and the byte 0x40 below it.
bool IsC1(uint8_t byte) { return byte >= 0x80 && byte <= 0x9f; }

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

// Sets the continuation bytes a UTF-8 lead byte calls for; false when it leads none.
bool ReadUtf8Lead(KeyDecoder *decoder, uint8_t lead) {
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
  decoder->Utf8Left = left;
  decoder->Utf8Low = low;
  decoder->Utf8High = high;
  return true;
}

bool IsContinuation(uint8_t byte) { return byte >= 0x80 && byte <= 0xbf; }

// True, and the byte taken, when it is the next of the UTF-8 character begun.
bool ContinueUtf8(KeyDecoder *decoder, uint8_t byte) {
  if (byte < decoder->Utf8Low || byte > decoder->Utf8High) return false;
  decoder->Utf8Low = 0x80;
  decoder->Utf8High = 0xbf;
  --decoder->Utf8Left;
  return true;
}

// Begins a UTF-8 character at its lead byte; false when the byte cannot lead one.
bool BeginUtf8(KeyDecoder *decoder, uint8_t lead) {
  if (!ReadUtf8Lead(decoder, lead)) return false;
  decoder->Stage = DecoderStage::Utf8;
  return true;
}

// Begins what ESC and this byte introduce; false when they make no sequence or string.
bool BeginSequence(KeyDecoder *decoder, uint8_t byte) {
  switch (byte) {
  case '[':
  case 'O':
    decoder->Stage = byte == '[' ? DecoderStage::Csi : DecoderStage::Ss3;
    AddToTail(decoder, byte);
    return true;
  case ']': // OSC
  case 'P': // DCS
  case 'X': // SOS
  case '^': // PM
  case '_': // APC
    decoder->Stage = DecoderStage::String;
    decoder->EndsAtBell = byte == ']';
    return true;
  default: return false;
  }
}

Step FeedIdle(KeyDecoder *decoder, uint8_t byte, Key *key) {
  // The bytes a broken UTF-8 character called for are UTF-8 still, never C1.
  uint8_t owed = decoder->Utf8Left;
  decoder->Utf8Left = 0;
  if (owed > 0 && IsContinuation(byte)) {
    decoder->Utf8Left = static_cast<uint8_t>(owed - 1);
    *key = Character(KeyNotAscii);
    return Step::Complete;
  }
  if (byte == Esc) {
    decoder->Stage = DecoderStage::Escape;
    return Step::Take;
  }
  if (byte >= 0x80) {
    if (IsC1(byte) && BeginSequence(decoder, static_cast<uint8_t>(byte - 0x40))) return Step::Take;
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

// True when the byte is the 8-bit form of ESC and a byte that BeginSequence takes.
bool IsC1Introducer(uint8_t byte) {
  KeyDecoder trial{};
  return IsC1(byte) && BeginSequence(&trial, static_cast<uint8_t>(byte - 0x40));
}

Step FeedEscape(KeyDecoder *decoder, uint8_t byte, Key *key) {
  bool doubled = decoder->Stage == DecoderStage::DoubleEscape;
  if (NeverInSequence(byte)) return Step::CutShort;
  // An 8-bit introducer is ESC and a byte: after one ESC it is Alt with what it
  // introduces, as ESC ESC [ is; after two it begins the next key, as a third ESC does.
  bool introducer = IsC1Introducer(byte);
  if (byte == Esc || (doubled && introducer)) {
    if (doubled) return Step::CutShort;
    decoder->Stage = DecoderStage::DoubleEscape;
    return Step::Take;
  }
  decoder->Alt = doubled || introducer;
  if (introducer) byte = static_cast<uint8_t>(byte - 0x40);
  if (BeginSequence(decoder, byte)) return Step::Take;
  if (BeginUtf8(decoder, byte)) {
    decoder->Alt = true;
    return Step::Take;
  }
  *key = UnknownKey; // Alt with a key, or with a byte that is no character
  return Step::Complete;
}

Step FeedSequence(KeyDecoder *decoder, uint8_t byte, Key *key) {
  bool first = decoder->Stage == DecoderStage::Csi && decoder->TailLength == 1;
  if (first && byte == '[') {
    decoder->Stage = DecoderStage::LinuxFunction;
    AddToTail(decoder, byte);
    return Step::Take;
  }
  if (first && byte == 'M') {
    decoder->Stage = DecoderStage::Mouse;
    decoder->MouseLeft = 3;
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

// The button and position bytes: anything a terminal may send but the bytes
// that begin a key or end the program.
Step FeedMouse(KeyDecoder *decoder, uint8_t byte, Key *key) {
  if (byte == Esc || NeverInSequence(byte)) return Step::CutShort;
  if (--decoder->MouseLeft > 0) return Step::Take;
  *key = UnknownKey;
  return Step::Complete;
}

// A string ends at its ST, or at BEL after OSC. An ESC that is not the start
// of ST begins the next key, as Ctrl-C and Ctrl-Z do; every other byte is
// the string's. The bytes a UTF-8 lead calls for are never C1 controls.
Step FeedString(KeyDecoder *decoder, uint8_t byte, Key *key) {
  if (decoder->Stage == DecoderStage::StringEscape) {
    if (byte != '\\') return Step::EndBeforeEscape;
    *key = UnknownKey;
    return Step::Complete;
  }
  if (NeverInSequence(byte)) return Step::CutShort;
  if (decoder->Utf8Left > 0 && IsContinuation(byte)) {
    --decoder->Utf8Left;
  } else if (byte == Esc) {
    decoder->Stage = DecoderStage::StringEscape;
    return Step::Take;
  } else if (byte == StringTerminator || (byte == Bel && decoder->EndsAtBell)) {
    *key = UnknownKey;
    return Step::Complete;
  } else if (!ReadUtf8Lead(decoder, byte)) {
    decoder->Utf8Left = 0;
  }
  if (decoder->Taken + 1 < ControlStringBound) return Step::Take;
  *key = UnknownKey;
  return Step::Bound;
}

Step FeedUtf8(KeyDecoder *decoder, uint8_t byte, Key *key) {
  if (!ContinueUtf8(decoder, byte)) return Step::CutShort;
  if (decoder->Utf8Left > 0) return Step::Take;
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
  case DecoderStage::Mouse: return FeedMouse(decoder, byte, key);
  case DecoderStage::String:
  case DecoderStage::StringEscape: return FeedString(decoder, byte, key);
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

// True when a pause is waited out: a CSI, string or report may still be on
// its way once its introducer has come, as a slow link may split a key or a
// reply right after it, but only for so many Escape delays.
bool WaitsOutPause(KeyDecoder *decoder) {
  bool underWay = decoder->Stage == DecoderStage::Csi ||
                  decoder->Stage == DecoderStage::LinuxFunction ||
                  decoder->Stage == DecoderStage::Mouse ||
                  decoder->Stage == DecoderStage::String ||
                  decoder->Stage == DecoderStage::StringEscape;
  if (!underWay || decoder->Pauses + 1 >= ControlStringPatience) return false;
  ++decoder->Pauses;
  return true;
}

// The key is done; owed is how many more continuation bytes a broken UTF-8
// character still calls for.
DecodeResult Finish(KeyDecoder *decoder, Key key, size_t used, uint8_t owed) {
  // Only the rest of a string cut at its bound can end with no byte of its own.
  DecodeResult result{decoder->Taken > 0, DecodedKey{key, decoder->Taken}, used};
  ResetDecoder(decoder);
  decoder->Utf8Left = owed;
  return result;
}

// The string's bytes so far are one key; the decoder goes on in the same string.
DecodeResult FinishAtBound(KeyDecoder *decoder, Key key, size_t used) {
  KeyDecoder string = *decoder;
  DecodeResult result = Finish(decoder, key, used, 0);
  string.Taken = 0;
  string.Pauses = 0;
  *decoder = string;
  return result;
}

// The string ends before its last ESC, which is taken already: that ESC begins
// the next key, and the byte in hand is read as the byte after it.
DecodeResult FinishBeforeEscape(KeyDecoder *decoder, size_t used) {
  size_t length = decoder->Taken - 1;
  DecodeResult result{length > 0, DecodedKey{UnknownKey, length}, used};
  ResetDecoder(decoder);
  decoder->Stage = DecoderStage::Escape;
  decoder->Taken = 1;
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
    if (step == Step::CutShort) {
      // A byte that breaks a UTF-8 character may still be one it called for.
      bool owing = decoder->Stage == DecoderStage::Utf8 && IsContinuation(bytes[used]);
      return Finish(decoder, CutShortKey(*decoder), used, owing ? decoder->Utf8Left : 0);
    }
    if (step == Step::EndBeforeEscape) return FinishBeforeEscape(decoder, used);
    ++used;
    ++decoder->Taken;
    decoder->Pauses = 0;
    if (step == Step::Complete) {
      bool owing = decoder->Stage == DecoderStage::Idle; // a byte a broken character called for
      return Finish(decoder, key, used, owing ? decoder->Utf8Left : 0);
    }
    if (step == Step::Bound) return FinishAtBound(decoder, key, used);
  }
  if (!DecoderIsIdle(*decoder) && !moreMayCome && !WaitsOutPause(decoder)) {
    return Finish(decoder, CutShortKey(*decoder), used, 0);
  }
  return DecodeResult{false, DecodedKey{}, used};
}
