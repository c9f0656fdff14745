PARAMETER TreeView
new TREEITEM(TreeView, "LOST")
x = = 3
