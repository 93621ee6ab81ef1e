// docs/CONTENT_FIELDS.md is what content authors read: it must be the registry's reference as
// it stands, so a field added, renamed or given new hints shows up there or this fails.
#include <gtest/gtest.h>

#include <sstream>

#include "apps/common/register_types.h"
#include "engine/core/field_reference.h"
#include "engine/core/resources.h"
#include "tests/support/shipped_content.h"

TEST(ContentFieldsDoc, IsTheReferenceOfEveryRegisteredType) {
    apps::registerAllTypes();
    std::ostringstream generated;
    engine::writeFieldReference(generated);
    const std::string file = testsupport::shippedContentDir() + "/../docs/CONTENT_FIELDS.md";
    EXPECT_EQ(engine::Resources::readFile(file), generated.str())
        << "docs/CONTENT_FIELDS.md is out of date: regenerate it with liftshot-content fields > docs/CONTENT_FIELDS.md";
}
