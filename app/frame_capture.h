#pragma once
// Keeping what the window shows: the "screenshot" command and the F12 key
// write the frame as a PNG, "record" writes every frame into a folder. The
// commands only ask; the picture is taken at the end of the frame, once the
// world and the console are drawn, so what is saved is what the window
// shows next (a "screenshot" line given at start-up takes the first frame).

// Console command names.
extern const char kScreenshotCommandName[];
extern const char kRecordCommandName[];

// At the end of every frame, before the swap, with the GL context current:
// F12 pressed this frame asks for a screenshot; a screenshot asked for is
// written; while recording, the frame is handed to the recorder. Prints the
// full path written, or why nothing could be.
void CaptureFrame();

// Ends a running recording, waiting for its last frames, and prints how
// many were written. Called at shutdown while the console still exists.
void StopFrameRecording();

// The "recordFPS" setting: frames a second of a recorded or rendered video.
int RecordFramesPerSecond();
