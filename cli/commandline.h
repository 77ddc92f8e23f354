#pragma once

#include "croprun.h"

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace orbanex {

// orbanex-crop's options, their help and the rules between them, and the command they give.
class CommandLine {
public:
    CommandLine();

    // The names of the options that take a value ("--start", "-x"), for the arguments to be read
    // by.
    std::vector<std::string> OptionsWithValues() const;

    // Reads `arguments`, the program's name first, into Command(). A usage error, --help and
    // --version throw as CLI11 does; usage messages name the arguments as they were typed, quoted
    // where they hold characters that could drive the terminal.
    void Parse(std::vector<std::string> arguments);

    const CommandRequest& Command() const { return command_; }
    CLI::App& App() { return app_; }

private:
    void DefineRange();
    void DefineCropOptions();
    void DefinePictureOptions();
    void DefineOrbitOptions();
    void DefineRules();
    void TakeValues();

    CLI::App app_;
    CommandRequest command_;
    std::vector<std::string> arguments_;
    std::string startText_;
    std::string endText_;
    std::string fromText_;
    std::string toText_;
    std::string fromUtcText_;
    std::string toUtcText_;
    std::string channelText_;
    std::string regionText_;
    std::string marginText_;
    std::string tleText_;
    std::vector<std::string> clockOffsetTexts_;
    std::vector<std::string> attitudeTexts_;
    CLI::Option* startOption_ = nullptr;
    CLI::Option* endOption_ = nullptr;
    CLI::Option* fromOption_ = nullptr;
    CLI::Option* toOption_ = nullptr;
    CLI::Option* fromUtcOption_ = nullptr;
    CLI::Option* toUtcOption_ = nullptr;
    CLI::Option* regionOption_ = nullptr;
    CLI::Option* marginOption_ = nullptr;
    CLI::Option* outputOption_ = nullptr;
    CLI::Option* infoFlag_ = nullptr;
    CLI::Option* noClobberFlag_ = nullptr;
    CLI::Option* updateHeaderFlag_ = nullptr;
    CLI::Option* cleanFlag_ = nullptr;
    CLI::Option* quickLookOption_ = nullptr;
    CLI::Option* footprintOption_ = nullptr;
    CLI::Option* channelOption_ = nullptr;
    CLI::Option* northUpFlag_ = nullptr;
    CLI::Option* coastlinesFlag_ = nullptr;
    CLI::Option* widthOption_ = nullptr;
    CLI::Option* tleOption_ = nullptr;
    CLI::Option* clockOffsetOption_ = nullptr;
    CLI::Option* attitudeOption_ = nullptr;
};

} // namespace orbanex
