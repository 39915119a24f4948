// The design editor: cursor keys move over the panel's value cells, digits
// change a count, a tooth number or the wheel size.
#pragma once

#include <cstdint>

struct EditorCursor {
  int16_t CursorColumn; // 1 FRONT, 2 REAR
  int16_t CursorRow;    // 0 the counts, 1 and up the slots (FRONT: then the wheel)
};

extern EditorCursor Cursor; // kept for the whole run

// The first chainring.
void ResetEditorCursor();
// Waits for keys until one entry is made or refused, Ctrl-L or Escape (which sets BackToMenu).
void EditDesign();
