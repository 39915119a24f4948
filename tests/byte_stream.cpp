#include "byte_stream.h"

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
  for (const ByteRead &read : reads) {
    const auto *bytes = reinterpret_cast<const uint8_t *>(read.Bytes.data());
    size_t offset = 0;
    while (offset < read.Bytes.size()) {
      DecodeResult result = DecodeKey(&decoder, bytes + offset, read.Bytes.size() - offset, true);
      offset += result.Used;
      if (result.HasKey) keys.push_back(result.Key);
    }
    if (read.PauseAfter && !DecoderIsIdle(decoder)) {
      keys.push_back(DecodeKey(&decoder, nullptr, 0, false).Key);
    }
  }
  if (!DecoderIsIdle(decoder)) keys.push_back(DecodeKey(&decoder, nullptr, 0, false).Key);
  return keys;
}

namespace {

constexpr uint8_t Esc = 0x1b;

bool IsFinal(uint8_t byte) { return byte >= 0x40 && byte <= 0x7e; }
bool InSequenceRange(uint8_t byte) { return byte >= 0x20 && byte <= 0x7e; }

// Length of the UTF-8 character at the front, when it is whole and valid, else 0.
size_t Utf8Length(const std::string &bytes, size_t at) {
  auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[at + i]); };
  uint8_t lead = byte(0);
  size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                  : lead >= 0xe0 && lead <= 0xef ? 3
                  : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                 : 0;
  if (length == 0 || at + length > bytes.size()) return 0;
  uint8_t low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
  uint8_t high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
  for (size_t i = 1; i < length; ++i) {
    if (byte(i) < low || byte(i) > high) return 0;
    low = 0x80;
    high = 0xbf;
  }
  return length;
}

// The rules for the one key that covers bytes [at, at + length) of all.
std::string BrokenRuleOfKey(const DecodedKey &key, const std::string &all, size_t at,
                            bool endsAtPause) {
  std::string bytes = all.substr(at, key.Length);
  auto byte = [&](size_t i) { return static_cast<uint8_t>(bytes[i]); };
  bool hasNext = at + key.Length < all.size() && !endsAtPause;
  uint8_t next = hasNext ? static_cast<uint8_t>(all[at + key.Length]) : 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if ((byte(i) == KeyCtrlC || byte(i) == KeyCtrlZ) && bytes.size() != 1) {
      return "Ctrl-C or Ctrl-Z swallowed by a longer key";
    }
    if (byte(i) == Esc && i > 0 && !(i == 1 && byte(0) == Esc)) return "an ESC swallowed";
  }
  if (bytes.size() == 1 && (byte(0) == KeyCtrlC || byte(0) == KeyCtrlZ) &&
      key.Value.Code != byte(0)) {
    return "Ctrl-C or Ctrl-Z not given as itself";
  }
  if (key.Value.Code == KeyEscape && bytes != "\x1b") return "Escape from more than one ESC";
  bool nextCannotFollow =
      next == KeyCtrlC || next == KeyCtrlZ || (next >= 0x80 && (next < 0xc2 || next > 0xf4));
  if (bytes == "\x1b" && hasNext && !nextCannotFollow) {
    return "a lone ESC ended though its next byte came in time";
  }
  if (byte(0) == Esc) {
    size_t introducer = bytes.size() > 1 && byte(1) == Esc ? 2 : 1;
    std::string tail = bytes.substr(introducer);
    if (!tail.empty() && (tail[0] == '[' || tail[0] == 'O')) {
      for (size_t i = 1; i < tail.size(); ++i) {
        if (!InSequenceRange(static_cast<uint8_t>(tail[i])))
          return "a sequence took a foreign byte";
      }
      bool complete = tail.size() > 1 && IsFinal(static_cast<uint8_t>(tail.back())) && tail != "[[";
      bool couldGoOn = tail == "[[" ? IsFinal(next) : InSequenceRange(next);
      if (!complete && hasNext && couldGoOn) return "a sequence ended before its final byte";
    }
  } else if (byte(0) >= 0x80) {
    size_t whole = Utf8Length(all, at);
    if (key.Value.Code != KeyNotAscii) return "a non-ASCII key that is not refused";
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
  size_t at = 0;
  for (size_t k = 0; k < keys.size(); ++k) {
    if (keys[k].Length == 0) return "key " + std::to_string(k) + " used no bytes";
    if (at + keys[k].Length > all.size()) return "keys used more bytes than came";
    size_t end = at + keys[k].Length;
    bool endsAtPause = false;
    for (size_t pause : pauses) endsAtPause = endsAtPause || pause == end;
    std::string broken = BrokenRuleOfKey(keys[k], all, at, endsAtPause);
    if (!broken.empty())
      return broken + " (key " + std::to_string(k) + " at byte " + std::to_string(at) + ")";
    at = end;
  }
  if (at != all.size()) return "keys used fewer bytes than came";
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
