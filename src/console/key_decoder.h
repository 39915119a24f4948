// Turns the bytes a terminal sends into keys: characters, cursor, editing and
// function keys in the xterm, VT220 and Linux console forms, the keypad, and
// UTF-8; terminal replies and mouse reports are each one refused key. No I/O
// and no clock: the caller says whether more bytes may still come within the
// Escape delay.
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/console.h"

// A character outside ASCII, or a byte that is not UTF-8: nothing accepts it.
constexpr int KeyNotAscii = 255;

// A control string (OSC, DCS, SOS, PM, APC) is one key of at most this many
// bytes and its ST; a longer one goes on as further keys of the same
// string, so none of its bytes is ever read as a key of its own.
constexpr size_t ControlStringBound = 1024;
// Escape delays in a row without a byte that end a CSI, control string or
// mouse report once its introducer has come: a key or reply split on its way
// must not turn its tail into keys, and one that never ends must not hold the
// keyboard.
constexpr uint8_t ControlStringPatience = 20;

// One sequence the decoder knows, as the bytes after its ESC.
struct KnownSequence {
  const char *Tail;
  Key Value;
};

// Every sequence the decoder knows, with the key it gives; the only such list.
extern const KnownSequence KnownSequences[];
extern const size_t KnownSequenceCount;

enum class DecoderStage : uint8_t {
  Idle,          // between keys
  Escape,        // an ESC, perhaps Escape itself
  DoubleEscape,  // ESC ESC: Alt with Escape or with a special key
  Csi,           // ESC [ ...
  LinuxFunction, // ESC [ [: the Linux console's F1 to F5
  Ss3,           // ESC O ...
  Mouse,         // ESC [ M and the three bytes of an X10 mouse report
  String,        // a control string, up to its ST (or BEL after OSC)
  StringEscape,  // an ESC inside a control string: ST, or the next key
  Utf8           // a UTF-8 character begun
};

// How far the key being read has got; all the decoder keeps between calls.
struct KeyDecoder {
  DecoderStage Stage;
  size_t Taken; // bytes of the key begun so far, however many
  char Tail[8]; // the bytes after the ESC, while few enough to be known
  uint8_t TailLength;
  bool TailTooLong; // longer than any known sequence
  bool Alt;         // the character came after an ESC
  uint8_t Utf8Left; // continuation bytes due: in a character, in a string, or owed by a broken one
  uint8_t Utf8Low;  // range of the next one: it narrows after some leads
  uint8_t Utf8High;
  uint8_t MouseLeft; // bytes of the mouse report still due
  bool EndsAtBell;   // an OSC string, which BEL ends as well as ST
  uint8_t Pauses;    // Escape delays passed in a row inside a string or report
};

// A key and the number of bytes it used, all told.
struct DecodedKey {
  Key Value;
  size_t Length;
};

// What one call of DecodeKey got to.
struct DecodeResult {
  bool HasKey; // false: no key yet; bytes not taken are to be given again
  DecodedKey Key;
  size_t Used; // bytes taken from those given
};

constexpr int KeyCtrlZ = 26;

// What a decoded key means to the terminal before the program sees it.
enum class KeyRole { Ordinary, Interrupt, Suspend };

// Ctrl-C ends the program; Ctrl-Z suspends it where job control allows.
KeyRole RoleOf(Key key);
// Between keys, nothing begun.
void ResetDecoder(KeyDecoder *decoder);
// True when no key is begun, so the next byte may be waited for without a limit.
bool DecoderIsIdle(const KeyDecoder &decoder);
// Takes bytes from the front until one key is complete. When they run out in
// the middle of a key and moreMayCome is false, what came is one key: Escape
// after a lone ESC, otherwise a refused one; but a CSI, control string or
// mouse report gives no key until ControlStringPatience such calls in a row,
// from right after its introducer (SS3, also Alt-O, ends at the first). An
// ESC that is not ST, Ctrl-C and Ctrl-Z end either at once and are read next.
// The 8-bit CSI, SS3 and string introducers read as their ESC forms, after an
// ESC too; any other C1 byte, a lone ST among them, is a refused key of its
// own, and ESC with a byte that cannot begin UTF-8 is one refused key. Bytes
// that a UTF-8 lead calls for are UTF-8, broken or not, never C1 controls.
DecodeResult DecodeKey(KeyDecoder *decoder, const uint8_t *bytes, size_t size, bool moreMayCome);
