f = NEW Form("Orders")
f.name = NEW EntryField(f)
f.name.value = "Zed"
