-- Schemas ORBEX_PCP and ORBEX_RH: production lines (weighing of received cattle per line)
-- and employees (users allowed to add to the freight value).
CREATE SCHEMA IF NOT EXISTS orbex_pcp;
CREATE SCHEMA IF NOT EXISTS orbex_rh;

CREATE TABLE IF NOT EXISTS orbex_pcp.linha_producao (
  id_linha_producao numeric PRIMARY KEY
);
ALTER TABLE orbex_pcp.linha_producao
  ADD COLUMN IF NOT EXISTS descricao                varchar2(100),
  ADD COLUMN IF NOT EXISTS codigo_empresa           numeric,
  ADD COLUMN IF NOT EXISTS pesagem_item_recebimento numeric(1) DEFAULT 0;

-- SITUACAO 'A' active, 'D' dismissed.
CREATE TABLE IF NOT EXISTS orbex_rh.funcionario (
  id_funcionario numeric PRIMARY KEY
);
ALTER TABLE orbex_rh.funcionario
  ADD COLUMN IF NOT EXISTS nome                          varchar2(100),
  ADD COLUMN IF NOT EXISTS username                      varchar2(30),
  ADD COLUMN IF NOT EXISTS situacao                      varchar2(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS id_entidade                   numeric,
  ADD COLUMN IF NOT EXISTS permite_valor_adicional_frete numeric(1) DEFAULT 0;

CREATE OR REPLACE VIEW orbex_rh.v_funcionario_ativo AS
  SELECT f.id_funcionario, f.nome, f.username, f.situacao, f.id_entidade
    FROM orbex_rh.funcionario f
   WHERE f.situacao = 'A';
