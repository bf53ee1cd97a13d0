#pragma once
// Resource ids of the options dialog, shared by its resource script and its code (plain
// macros because the resource compiler reads this file too).

#define IDD_PROGRAM_OPTIONS 130

#define IDC_OPTIONS_ALWAYS_ON_TOP 1043
#define IDC_OPTIONS_ALWAYS_HINT 1044
#define IDC_OPTIONS_MINIMIZE_TO_TRAY 1263
#define IDC_OPTIONS_ALWAYS_PLAY_AGAIN 1042
#define IDC_OPTIONS_PLAY_TIME 1041
#define IDC_OPTIONS_PLAY_SOUND 1047
#define IDC_OPTIONS_SOUND_FILE 1040
#define IDC_OPTIONS_SOUND_TEST 1036
#define IDC_OPTIONS_BROWSE 1037
#define IDC_OPTIONS_SPEED_GROUP 1001
#define IDC_OPTIONS_SPEED 1045
#define IDC_OPTIONS_ADVENTURE 1012
#define IDC_OPTIONS_SURVIVAL 1013
#define IDC_OPTIONS_DEFAULT 1161
// The line that says a save failed; hidden until then.
#define IDC_OPTIONS_SAVE_FAILED 1165
