/*
 * Keeps only the latest pause state sent, without acting on it.
 */
#include "app/main/PauseWatch.h"

void PauseWatch::OnApplicationPause(bool paused) { paused_ = paused; }
