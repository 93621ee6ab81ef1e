// liftshot-content: tools for content authors.
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/common/register_types.h"
#include "engine/core/field_reference.h"

int main(int argc, char** argv) {
    CLI::App app{"liftshot-content: tools for content authors"};
    // Without a subcommand the parse fails, and CLI11_PARSE returns from main with the error's
    // exit code, so nothing below it runs.
    app.require_subcommand(1);
    CLI::App* fields = app.add_subcommand("fields", "print every component type and its fields as Markdown");
    CLI11_PARSE(app, argc, argv);
    if (fields->parsed()) {
        apps::registerAllTypes();
        engine::writeFieldReference(std::cout);
    }
    return 0;
}
