#include "byte_stream.h"

#include <cstring>

#include "key_stream.h"

std::vector<ByteRead> SplitIntoReads(const uint8_t *data, size_t size) {
  std::vector<ByteRead> reads;
  size_t next = 0;
  while (next < size) {
    uint8_t header = data[next++];
    size_t length = header & 0x3f;
    if (length > size - next) length = size - next;
    reads.push_back(ByteRead{std::string(reinterpret_cast<const char *>(data + next), length),
                             (header & 0x40) != 0});
    next += length;
  }
  return reads;
}

std::string JoinReads(const std::vector<ByteRead> &reads) {
  std::string data;
  for (const ByteRead &read : reads) {
    for (size_t start = 0; start < read.Bytes.size() || start == 0; start += 63) {
      std::string piece = read.Bytes.substr(start, 63);
      bool last = start + 63 >= read.Bytes.size();
      data += static_cast<char>(piece.size() | (last && read.PauseAfter ? 0x40 : 0));
      data += piece;
      if (last) break;
    }
  }
  return data;
}

std::vector<DecodedKey> DecodeReads(const std::vector<ByteRead> &reads) {
  std::vector<DecodedKey> keys;
  KeyDecoder decoder;
  ResetDecoder(&decoder);
  // Nothing more within the Escape delay; a string under way may wait it out.
  auto pause = [&] {
    DecodeResult result = DecodeKey(&decoder, nullptr, 0, false);
    if (result.HasKey) keys.push_back(result.Key);
  };
  for (const ByteRead &read : reads) {
    const auto *bytes = reinterpret_cast<const uint8_t *>(read.Bytes.data());
    size_t offset = 0;
    while (offset < read.Bytes.size()) {
      DecodeResult result = DecodeKey(&decoder, bytes + offset, read.Bytes.size() - offset, true);
      offset += result.Used;
      if (result.HasKey) keys.push_back(result.Key);
    }
    if (read.PauseAfter && !DecoderIsIdle(decoder)) pause();
  }
  // No more bytes ever: the terminal waits out delays until the key is done.
  while (!DecoderIsIdle(decoder)) pause();
  return keys;
}

namespace {

constexpr uint8_t Esc = 0x1b;
constexpr uint8_t Bel = 0x07;
constexpr uint8_t StringTerminator = 0x9c;

bool IsFinal(uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
bool InSequenceRange(uint8_t byte) { return byte >= 0x20 && byte <= 0x7e; }
bool IsC1(uint8_t byte) { return byte >= 0x80 && byte <= 0x9f; }
bool IsContinuation(uint8_t byte) { return byte >= 0x80 && byte <= 0xbf; }
bool EndsOrSuspends(uint8_t byte) { return byte == KeyCtrlC || byte == KeyCtrlZ; }
bool IsStringKind(char kind) { return kind != 0 && std::strchr("]PX^_", kind) != nullptr; }
// What a byte after ESC introduces: an 8-bit introducer stands for its ESC form.
char KindOf(uint8_t byte) {
  auto seven = static_cast<char>(byte - 0x40);
  return IsC1(byte) && (seven == '[' || seven == 'O' || IsStringKind(seven)) ? seven
                                                                              : static_cast<char>(byte);
}

size_t Utf8LengthOfLead(uint8_t lead) {
  return lead >= 0xc2 && lead <= 0xdf   ? 2
         : lead >= 0xe0 && lead <= 0xef ? 3
         : lead >= 0xf0 && lead <= 0xf4 ? 4
                                        : 0;
}

// True when bytes[lead + 1, end] may continue the UTF-8 character led by bytes[lead].
bool ContinuesFrom(const std::string &bytes, size_t lead, size_t end) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  size_t length = Utf8LengthOfLead(byte(lead));
  if (length == 0 || lead + length <= end) return false;
  uint8_t low = byte(lead) == 0xe0 ? 0xa0 : byte(lead) == 0xf0 ? 0x90 : 0x80;
  uint8_t high = byte(lead) == 0xed ? 0x9f : byte(lead) == 0xf4 ? 0x8f : 0xbf;
  for (size_t i = lead + 1; i <= end; ++i) {
    if (byte(i) < low || byte(i) > high) return false;
    low = 0x80;
    high = 0xbf;
  }
  return true;
}

// Length of the UTF-8 character at the front, when it is whole and valid, else 0.
size_t Utf8Length(const std::string &bytes, size_t at) {
  size_t length = Utf8LengthOfLead(static_cast<uint8_t>(bytes[at]));
  if (length == 0 || at + length > bytes.size()) return 0;
  return ContinuesFrom(bytes, at, at + length - 1) ? length : 0;
}

// True when the byte at i is one that a UTF-8 lead at or after from called for.
bool ContinuesUtf8(const std::string &bytes, size_t from, size_t i) {
  size_t lead = i;
  while (lead > from && i - lead < 3 && IsContinuation(static_cast<uint8_t>(bytes[lead - 1])))
    --lead;
  if (lead == from || !IsContinuation(static_cast<uint8_t>(bytes[i]))) return false;
  return lead - 1 + Utf8LengthOfLead(static_cast<uint8_t>(bytes[lead - 1])) > i;
}

// A control string's end: ST in either form, or BEL after OSC.
bool IsStringEnd(const std::string &all, size_t from, size_t i, char kind) {
  auto byte = static_cast<uint8_t>(all[i]);
  if (byte == Bel) return kind == ']';
  if (byte == '\\') return i > from && all[i - 1] == Esc;
  return byte == StringTerminator && !ContinuesUtf8(all, from, i);
}

// Where one key lies in all the bytes, and what came after it.
struct KeyPlace {
  size_t At;
  size_t Length;
  int Pauses;         // Escape delays without a byte after it; many at the end
  char StringKind;    // a control string the previous key left going on, else 0
  size_t StringStart; // where that string's body began
  size_t Utf8Lead;    // the lead byte of the last key that began a UTF-8 character
};

// True when the byte at i is one that the last UTF-8 lead read as such called
// for: UTF-8 still, though broken, and never a C1 control. Only that lead's own
// bytes: a byte that merely looks like a lead, in a mouse report, owes nothing.
bool IsOwed(const std::string &all, const KeyPlace &key) {
  if (key.Utf8Lead >= key.At) return false;
  for (size_t i = key.Utf8Lead + 1; i <= key.At; ++i) {
    if (!IsContinuation(static_cast<uint8_t>(all[i]))) return false;
  }
  return key.Utf8Lead + Utf8LengthOfLead(static_cast<uint8_t>(all[key.Utf8Lead])) > key.At;
}

// The rules for the bytes of one control string key, its body from bodyAt;
// sets *goesOn when the string goes on as the next key.
std::string BrokenRuleOfString(const std::string &all, const KeyPlace &key, char kind,
                               size_t bodyAt, size_t stringStart, bool *goesOn) {
  size_t end = key.At + key.Length;
  for (size_t i = bodyAt; i + 1 < end; ++i) {
    if (IsStringEnd(all, stringStart, i, kind)) return "a string taken past its end";
  }
  if (end > bodyAt && IsStringEnd(all, stringStart, end - 1, kind)) return "";
  if (key.Length >= ControlStringBound) {
    *goesOn = key.Pauses < ControlStringPatience; // else it ended with nothing more
    return "";
  }
  if (end < all.size() && (all[end] == Esc || EndsOrSuspends(static_cast<uint8_t>(all[end]))))
    return ""; // cut short by the next key
  if (key.Pauses == 0) return "a string ended before its end";
  // The introducer alone already begins the string: a pause right after it is waited out too.
  if (key.Pauses < ControlStringPatience) return "a pause ended a string under way";
  return "";
}

// The rules for the one key at key.At.
std::string BrokenRuleOfKey(const DecodedKey &decoded, const std::string &all, const KeyPlace &key,
                            bool *goesOn) {
  std::string bytes = all.substr(key.At, key.Length);
  auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  bool hasNext = key.At + key.Length < all.size() && key.Pauses == 0;
  uint8_t next = hasNext ? static_cast<uint8_t>(all[key.At + key.Length]) : 0;
  // What the key begins with: ESC or ESC ESC and a byte, or the 8-bit form of both.
  size_t introducer = 0;
  char kind = key.StringKind;
  if (kind == 0 && byte(0) == Esc) {
    introducer = bytes.size() > 1 && byte(1) == Esc ? 2 : 1;
    if (introducer < bytes.size()) kind = KindOf(byte(introducer++));
  } else if (kind == 0 && IsC1(byte(0)) && !IsOwed(all, key)) {
    introducer = 1;
    kind = static_cast<char>(byte(0) - 0x40);
  }
  bool isString = IsStringKind(kind);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (EndsOrSuspends(byte(i)) && bytes.size() != 1) {
      return "Ctrl-C or Ctrl-Z swallowed by a longer key";
    }
    bool stringEscape = isString && i >= introducer &&
                        ((i + 2 == bytes.size() && bytes.back() == '\\') ||
                         (i + 1 == bytes.size() && key.Pauses > 0));
    if (byte(i) == Esc && i > 0 && !(i == 1 && byte(0) == Esc) && !stringEscape)
      return "an ESC swallowed";
  }
  if (bytes.size() == 1 && EndsOrSuspends(byte(0)) && decoded.Value.Code != byte(0)) {
    return "Ctrl-C or Ctrl-Z not given as itself";
  }
  if (decoded.Value.Code == KeyEscape && bytes != "\x1b") return "Escape from more than one ESC";
  if (bytes == "\x1b" && hasNext && !EndsOrSuspends(next)) {
    return "a lone ESC ended though its next byte came in time";
  }
  if (isString) {
    size_t stringStart = key.StringKind != 0 ? key.StringStart : key.At + introducer;
    return BrokenRuleOfString(all, key, kind, key.At + introducer, stringStart, goesOn);
  }
  if (kind == '[' || kind == 'O') {
    std::string tail = kind + bytes.substr(introducer);
    if (tail.compare(0, 2, "[M") == 0) { // a mouse report: three bytes of any value
      size_t end = key.At + key.Length;
      bool cut =
          end < all.size() && (all[end] == Esc || EndsOrSuspends(static_cast<uint8_t>(all[end])));
      if (tail.size() > 5) return "a mouse report took more than three bytes";
      if (tail.size() == 5 || cut) return "";
      if (key.Pauses == 0) return "a mouse report ended before its bytes";
      if (key.Pauses < ControlStringPatience) {
        return "a pause ended a mouse report under way";
      }
      return "";
    }
    for (size_t i = 1; i < tail.size(); ++i) {
      if (!InSequenceRange(static_cast<uint8_t>(tail[i]))) return "a sequence took a foreign byte";
    }
    bool complete = tail.size() > 1 && IsFinal(static_cast<uint8_t>(tail.back())) && tail != "[[";
    bool couldGoOn = tail == "[[" ? IsFinal(next) : InSequenceRange(next);
    if (!complete && hasNext && couldGoOn) return "a sequence ended before its final byte";
    // A CSI's introducer already begins it: a pause is waited out as in a string,
    // unless the byte after it could not go on.
    size_t end = key.At + key.Length;
    uint8_t after = end < all.size() ? static_cast<uint8_t>(all[end]) : 0;
    bool cut = end < all.size() && !(tail == "[[" ? IsFinal(after) : InSequenceRange(after));
    if (kind == '[' && !complete && !cut && key.Pauses > 0 && key.Pauses < ControlStringPatience) {
      return "a pause ended a CSI under way";
    }
    return "";
  }
  if (byte(0) >= 0x80) {
    if (IsOwed(all, key)) return "";
    if (decoded.Value.Code != KeyNotAscii) return "a non-ASCII key that is not refused";
    if (IsC1(byte(0)) && bytes.size() != 1) return "a C1 byte taken with others";
    size_t whole = Utf8Length(all, key.At);
    bool endsAtPause = key.Pauses > 0;
    if (whole > 0 && key.Length != whole && !(endsAtPause && key.Length < whole)) {
      return "a UTF-8 character not taken as one key";
    }
    if (whole == 0 && bytes.size() > 4) return "invalid UTF-8 taken as a long key";
  }
  return "";
}

} // namespace

std::string BrokenDecoderRule(const std::vector<ByteRead> &reads) {
  std::string all;
  std::vector<size_t> pauses; // byte offsets after which a pause came
  for (const ByteRead &read : reads) {
    all += read.Bytes;
    if (read.PauseAfter) pauses.push_back(all.size());
  }
  std::vector<DecodedKey> keys = DecodeReads(reads);
  KeyPlace place{0, 0, 0, 0, 0, std::string::npos};
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].Length == 0) return "key " + std::to_string(k) + " used no bytes";
    if (place.At + keys[k].Length > all.size()) return "keys used more bytes than came";
    place.Length = keys[k].Length;
    // A string cut at its bound goes on unless the next key begins as these do.
    uint8_t first = static_cast<uint8_t>(all[place.At]);
    if (first == Esc || EndsOrSuspends(first)) place.StringKind = 0;
    size_t end = place.At + place.Length;
    place.Pauses = end == all.size() ? ControlStringPatience : 0;
    for (size_t pause : pauses) place.Pauses += pause == end ? 1 : 0;
    bool goesOn = false;
    std::string broken = BrokenRuleOfKey(keys[k], all, place, &goesOn);
    if (!broken.empty())
      return broken + " (key " + std::to_string(k) + " at byte " + std::to_string(place.At) + ")";
    if (goesOn && place.StringKind == 0) {
      // The string's kind and body start, for the keys it goes on as.
      size_t introducer = static_cast<uint8_t>(all[place.At]) == Esc
                              ? (static_cast<uint8_t>(all[place.At + 1]) == Esc ? 3 : 2)
                              : 1;
      place.StringKind = KindOf(static_cast<uint8_t>(all[place.At + introducer - 1]));
      place.StringStart = place.At + introducer;
    } else if (!goesOn) {
      place.StringKind = 0;
    }
    size_t lead = place.At;
    while (lead + 1 < end && static_cast<uint8_t>(all[lead]) == Esc) ++lead;
    if (place.StringKind == 0 && Utf8LengthOfLead(static_cast<uint8_t>(all[lead])) > 0) {
      place.Utf8Lead = place.Pauses == 0 ? lead : std::string::npos; // a pause owes nothing
    }
    place.At = end;
  }
  if (place.At != all.size()) return "keys used fewer bytes than came";
  return "";
}

std::string RunByteStream(const std::vector<ByteRead> &reads) {
  // The keys as the key-stream harness takes them, up to Ctrl-C, which ends the
  // input as the terminal ends it; Ctrl-Z without job control is a key.
  std::string keys;
  for (const DecodedKey &key : DecodeReads(reads)) {
    if (RoleOf(key.Value) == KeyRole::Interrupt) break;
    keys += static_cast<char>(key.Value.Code);
    if (key.Value.Code == 0) keys += static_cast<char>(key.Value.Scan);
  }
  return RunKeyStream(reinterpret_cast<const uint8_t *>(keys.data()), keys.size());
}
