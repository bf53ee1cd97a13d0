/* The program's own texts and web addresses: the window title, the About box's notices,
   and the addresses opened by "Topics" and the About box's links. Read by the resource
   script and the code alike, so each lives here once. */
#pragma once

#define VARDEL_VERSION_TEXT "1.2"
#define VARDEL_TITLE "Vardel 1.2 - Pogo version"

#define VARDEL_TOPICS_URL "https://www.pogo.com/games/plants-vs-zombies"
#define VARDEL_WEBSITE_URL "https://vardel.example.org/"
#define VARDEL_WEBSITE_TEXT "vardel.example.org"
#define VARDEL_CONTACT_URL "https://vardel.example.org/support"
#define VARDEL_CONTACT_TEXT "support@vardel.example.org"

#define VARDEL_RIGHTS_NOTICE "Copyright (C) 2026 the Vardel makers.\nAll rights reserved."
#define VARDEL_LEGAL_WARNING                                                                   \
    "This program is protected by copyright law. Reproducing or distributing it, or any part " \
    "of it, without the makers' permission is not allowed."
#define VARDEL_TRADEMARK_NOTICE                                                                  \
    "Plants vs. Zombies is a trademark of Electronic Arts Inc.; Pogo is a trademark of "          \
    "Electronic Arts Inc. Vardel is an independent program, not made, endorsed or supported by " \
    "them or by any game portal."
