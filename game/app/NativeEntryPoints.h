#pragma once

#include <cstdint>
#include <functional>

// The entry points a platform shell calls into the library. Hosts call these plain functions;
// the JNI shell wraps each one in its exported native method. Every one of them runs on the
// rendering thread (a shell that receives a call on another thread queues it for the next frame).
namespace native {

// The renderer's surface is ready: the first call sets the frame size, creates the application
// and runs the launch; a later call (the surface was re-created) reloads textures and posts
// "event_come_to_foreground" without launching again.
void nativeInit(int width, int height);

// Drops the application object so that the next nativeInit launches afresh (the simulator
// between runs, tests). The caller resets the director first.
void nativeShutdown();

// The Japan farm's stored total score.
int64_t nativeRestoreGameTotalScore();

// The shell's tweet sheet was sent or dismissed.
void nativePostedTweet();
void nativeCancelPostedTweet();

// The player leaves through the exit screen: the running farm is saved.
void nativeBeadExitBackup();

float nativeGetAspectRatio();

// The player agreed to review the game.
void nativeReviewYes();

// Told the name of every answer of the shell as it comes in ("posted-tweet", "cancel-tweet",
// "review-yes", "bead-exit"), before the game acts on it (a host recording the session); empty
// to stop.
using ShellAnswerListener = std::function<void(const char* answer)>;
void setShellAnswerListener(ShellAnswerListener listener);

// The engine's lifecycle hooks, as the shell reports them.
void nativeOnPause();
void nativeOnResume();

}  // namespace native
