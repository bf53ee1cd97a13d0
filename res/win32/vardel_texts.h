/* The program's own texts and web addresses: the window title, the About box's notices,
   and the addresses opened by "Topics" and the About box's links. Read by the resource
   script and the code alike, so each lives here once. */
#pragma once

/* VARDEL_VERSION_TEXT and VARDEL_TITLE, which carry the version. */
#include "res/version.h"

#define VARDEL_TOPICS_URL "https://www.pogo.com/games/plants-vs-zombies"
#define VARDEL_WEBSITE_URL "https://vardel.example.org/"
#define VARDEL_WEBSITE_TEXT "vardel.example.org"
#define VARDEL_CONTACT_URL "https://vardel.example.org/support"
#define VARDEL_CONTACT_TEXT "support@vardel.example.org"

/* Both say what LICENSE says: MIT, free to use, copy, change and share, no warranty. */
#define VARDEL_RIGHTS_NOTICE "Copyright (C) 2026 the Vardel makers.\nFree software, MIT licence."
#define VARDEL_LEGAL_WARNING                                                                   \
    "Anyone may use, copy, change and share Vardel under the MIT licence (LICENSE.txt beside " \
    "vardel.exe). It comes with no warranty of any kind."
#define VARDEL_TRADEMARK_NOTICE                                                                  \
    "Plants vs. Zombies is a trademark of Electronic Arts Inc.; Pogo is a trademark of "          \
    "Electronic Arts Inc. Vardel is an independent program, not made, endorsed or supported by " \
    "them or by any game portal."
