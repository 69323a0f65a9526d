// The fight kept on disk after every step that changes it, in the resume
// file (files/resume_file.h): after each command of the menus, at the
// start of every target the walk resolves, before the round end, and
// after each form of an editor's walk over a whole side. A
// write goes into the working directory, else into the state directory;
// it is put in place, synced, when the program next waits for a key.
#pragma once

#include <optional>
#include <string>

#include "files/resume_file.h"

// The menus' step routine: the fight written when it changed since the
// last write. A fight with nothing in it does not start a resume file.
void autosaveBetweenCommands();
// The walk, at the start of a target or before the round end: the fight
// as that step begins, to be resolved again from there after a restart.
void autosaveWalkStep(const WalkPosition& at);
// An editor's walk over a whole side, after a slot's form closed with a
// change: resumed at the next slot's form.
void autosaveEditorWalk(EditorSide side, int nextSlot);
// The key reader's idle routine, and the last thing before an end without
// Quit: the staged write put in place.
void commitAutosave();
// Quit: the fight written once more, marked as ended by Quit, so that
// the next start does not offer it (skirmora --resume still takes it).
void autosaveAtQuit();

// A fight resumed from `image`, found at `path`: the writes go on from
// its serial, and the walk it stood in resumes from its step.
void adoptResumedFight(const ResumeImage& image);
// For "Init RND": the step of a resumed walk, once.
std::optional<WalkPosition> takeWalkToResume();
// For the editors: the slot of a resumed walk, once, for that side only.
std::optional<int> takeEditorWalkToResume(EditorSide side);
// The main window as it stood at that step.
void restoreWalkScreen();
// The working directory as the resume file names it.
const std::string& fightDirectory();
