#pragma once
// The error log's notion of frames: within one frame every entry is written in its place;
// a text written in an earlier frame and coming again while still recent (a check that
// fails every frame) is counted instead (see LogErrorText).

// A new frame begins (the engine's update calls it once a frame).
void NoteErrorLogFrame();
