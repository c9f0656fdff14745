# Lists the keys of a tag of an .mdx (no tag: an .ndx) through an outside
# reader, as "key:record" words in order on one line.
use XBase::Index;
my ($file, $tag) = @ARGV;
my $index = (defined $tag ? XBase::Index->new($file, "tag" => $tag) : XBase::Index->new($file)) or die XBase::Index->errstr;
$index->prepare_select;
my @keys;
while (my ($key, $record) = $index->fetch) { $key =~ s/\s+$//; push @keys, "$key:$record"; }
print join(" ", @keys), "\n";
