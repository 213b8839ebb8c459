#pragma once
// What the packed content names from the panel framework: tuning records, controller behaviours and clip-event
// methods, and template component types. The app calls it once at start-up, after the engine's templates.

// All of the panel framework's content types. Repeatable.
void RegisterPanelContentTypes();

// The widgets' template component types (looks, scroll views, animation parts, path moves). Repeatable.
void RegisterWidgetTemplateTypes();
