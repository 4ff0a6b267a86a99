// Numbers of the classic plug-in's resources, shared by its code and its
// resource script.
#pragma once

#define QUEN_PREFERENCES_DIALOG 22000
#define QUEN_ICON_CONTROL 22001
#define QUEN_FORMAT_EDIT 22002
#define QUEN_FORMAT_PROMPT 22003
#define QUEN_PREFERENCES_HEADING 22004
#define QUEN_ERROR_CAPTION 22005
#define QUEN_ERROR_FORMAT 22006
