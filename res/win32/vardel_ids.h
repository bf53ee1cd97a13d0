/* Resource and command ids of vardel.exe, shared by the resource script and the code
   (the resource compiler reads only the preprocessor, hence the plain macros). */
#pragma once

#define IDD_ABOUT 100
#define IDD_MAIN 102
#define IDI_VARDEL 128
#define IDM_MAIN 129
#define IDI_PLAY 133
#define IDI_FOLDER 134
#define IDM_TRAY 137

#define IDC_AUTOPLAY 1003
#define IDC_SHOW_HINT 1004
#define IDC_PLAY_HINT 1005
#define IDC_COLLAPSE 1006
#define IDC_DISPLAY 1009

#define IDC_ABOUT_LEGAL 1000
#define IDC_ABOUT_TRADEMARKS 999
#define IDC_ABOUT_WEBSITE_LINK 1062
#define IDC_ABOUT_CONTACT_LINK 1063
#define IDC_ABOUT_OWN_FILES 1064

#define ID_PROGRAM_OPTIONS 32771
#define ID_ABOUT 32774
#define ID_TOPICS 32778
#define ID_SAVE_DIAGNOSTICS 32779
#define ID_TRAY_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
#define ID_APP_EXIT 57665
