/*
 * Sorts the command line, one argument at a time, into pictures, the help and version requests,
 * and the first unknown option. The usage text is kept beside it.
 */
#include "program_arguments.h"

namespace quorvane {

ProgramArguments ReadProgramArguments(std::span<const std::string_view> arguments) {
    ProgramArguments read;
    bool optionsEnded = false;
    for (std::string_view argument : arguments) {
        // For example, "a.png --x - -- -h" gives the pictures a.png, - and -h, and --x as the
        // unknown option.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            read.pictures.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            read.help = true;
        } else if (argument == "--version") {
            read.version = true;
        } else if (read.unknownOption.empty()) {
            read.unknownOption = argument;
        }
    }
    return read;
}

std::string_view ProgramUsage() {
    return "usage: quorvane [PICTURE...]\n"
           "Opens the watermark editor. The first PICTURE (BMP, JPEG, GIF or PNG) is loaded as\n"
           "the product photo once the window is shown, as if it had been dropped on the view.\n"
           "  -h, --help    show this text\n"
           "  --version     show the program's name and version\n"
           "  --            take every later argument as a picture\n"
           "The toolkit's own options, such as -platform NAME and -style NAME, are understood too.\n";
}

}  // namespace quorvane
