* A form made in a file that declares no class: nothing to design.
PARAMETERS made
made = NEW Form("Loose")
