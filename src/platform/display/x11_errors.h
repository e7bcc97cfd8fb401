#pragma once
// The X errors the SDL display lives through.

namespace brevan {

// A program that asks for our clipboard may be gone before the answer
// reaches its window; on X11 that error ends nothing. Every other error
// goes on to the handler SDL set. Call once SDL's X11 video is up.
void SurviveVanishedClipboardRequestors();

}  // namespace brevan
