#include "install/LicenceText.h"

namespace korvane {

// Kept in the program rather than in a file beside it, so that Install shows
// the agreement even when it is started from a copy of the medium that lacks
// other files.
QString LicenceText()
{
    // The adjacent literals join into a single literal, and QStringLiteral builds the QString's
    // data at compile time, so each call returns the text without converting it at run time. Any
    // quotation mark inside the agreement must stay escaped as \", and each paragraph break needs
    // both "\n" pieces.
    return QStringLiteral(
        "KORVANE END-USER LICENCE AGREEMENT\n"
        "\n"
        "Please read this agreement carefully before installing Korvane. It is an agreement "
        "between you (a person, school, college or other organisation) and the makers of "
        "Korvane about your use of the Korvane software: the simulator Korvane1, the Install "
        "and korvane_archive programs, the help pages, the tutorial and the example models "
        "(together, \"the Software\"). By choosing \"I accept\" you agree to these terms. If "
        "you do not agree, choose \"I don't accept\" and do not install the Software.\n"
        "\n"
        "1. Licence. You may install and use the Software on the computers of one site for "
        "learning, teaching and your own study of two-dimensional magnetostatics, and you may "
        "make one copy of the installation medium as a backup.\n"
        "\n"
        "2. Restrictions. You may not sell, rent or lend the Software, pass it on as part of "
        "another product, or remove the copyright notices from it. You may not reverse "
        "engineer the Software except as far as the law where you live allows despite this "
        "restriction.\n"
        "\n"
        "3. Your models. The models, pictures, plots and printouts that you make with the "
        "Software are yours. You may use, publish and share them freely, in class and "
        "elsewhere.\n"
        "\n"
        "4. Ownership. The Software is licensed, not sold. The makers of Korvane keep the "
        "copyright and every other right in the Software that this agreement does not give "
        "you.\n"
        "\n"
        "5. Teaching tool, not a design tool. Korvane computes an approximate field on a "
        "coarse square mesh in order to show how magnetic fields behave. Its numbers are "
        "meant for teaching. Do not rely on them to design, size or certify real magnets, "
        "coils, machines or safety equipment.\n"
        "\n"
        "6. No warranty. The Software is provided \"as is\", without warranty of any kind, "
        "express or implied, including the implied warranties of merchantability, fitness "
        "for a particular purpose and non-infringement, as far as the law allows.\n"
        "\n"
        "7. Limitation of liability. As far as the law allows, the makers of Korvane are not "
        "liable for any loss of data, profits or time, or any other damage, arising from the "
        "use of the Software or from being unable to use it, even if told that such damage "
        "could arise. Nothing in this agreement limits a liability that cannot lawfully be "
        "limited.\n"
        "\n"
        "8. Removal. When Korvane is removed, the korvane_archive program offers to copy your "
        "model files out of the program's Data folder before that folder is emptied. Keeping "
        "copies of your work is your responsibility.\n"
        "\n"
        "9. Termination. This licence ends automatically if you break its terms. You must "
        "then remove every copy of the Software from your computers.\n"
        "\n"
        "10. General. This agreement is the whole agreement about the Software. If a part of "
        "it cannot be enforced, the rest still applies.\n"
        "\n"
        "Copyright (c) Korvane. All rights reserved.\n");
}

} // namespace korvane
